/*
 * Builds the sentences for routine refusals and step failures by handing a fixed Portuguese text
 * and its arguments to `L10n::tr`. The Portuguese text is also the key of its row in the
 * translation tables, so a change of wording here must be made there too. The methods share no
 * state and can be called in any order.
 */
#include "VeskRules/Routines/RoutineText.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

std::string RoutineText::busy(std::string_view routine) {
    return L10n::tr("A rotina “%@” ainda está rodando.", routine);
}

std::string RoutineText::notFound() {
    return L10n::tr("Essa rotina não existe mais.");
}

std::string RoutineText::appNotFound(std::string_view app) {
    return L10n::tr("O app %@ não está instalado.", app);
}

std::string RoutineText::browserNotFound(std::string_view browser) {
    return L10n::tr("O navegador %@ não está instalado.", browser);
}

std::string RoutineText::invalidAddress(std::string_view address) {
    return L10n::tr("O endereço %@ não é válido.", address);
}

std::string RoutineText::couldNotOpenAddresses() {
    return L10n::tr("Não consegui abrir os endereços.");
}

std::string RoutineText::shortcutFailed(std::string_view shortcut) {
    return L10n::tr("Não consegui rodar o Atalho “%@”.", shortcut);
}

std::string RoutineText::commandExit(std::int64_t code) {
    // `%d` takes the integer and `%@` a text: code 3 ends the Portuguese sentence with “código 3.”
    return L10n::tr("O comando terminou com o código %d.", code);
}

std::string RoutineText::commandTimeout(std::int64_t seconds) {
    return L10n::tr("O comando passou de %d s e foi encerrado.", seconds);
}

std::string RoutineText::commandCouldNotStart() {
    return L10n::tr("Não consegui iniciar o comando.");
}

std::string RoutineText::commandEmpty() {
    return L10n::tr("O comando está vazio.");
}

std::string RoutineText::typingFailed() {
    // Takes no argument, so the sentence offers both possible causes without telling which one
    // applied.
    return L10n::tr("Não consegui digitar o texto. Falta acesso a /dev/uinput ou uma tela X?");
}

} // namespace kestrune
