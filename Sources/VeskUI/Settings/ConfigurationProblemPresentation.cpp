#include "VeskUI/Settings/ConfigurationProblemPresentation.hpp"

#include "Platform/CalendarStyles.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

ConfigurationProblemPresentation::ConfigurationProblemPresentation(
    const ConfigurationLoadProblem& problem, const std::optional<RestorableBackup>& backup,
    AppLanguage language, const Calendar& calendar)
    : title(L10n::tr(problem.as<ConfigurationLoadProblem::Unreadable>() != nullptr
                         ? "Não consegui ler sua configuração"
                         : "Sua configuração é de uma versão mais nova do Kestrune"))
    , detail(L10n::tr("Estou usando a configuração padrão só nesta sessão; suas mudanças não serão salvas."))
    , canRestore(backup.has_value()) {
    if (backup && backup->date) {
        const std::string date = formattedInStyles(calendar, *backup->date, DateTimeStyle::mediumForm,
                                                   DateTimeStyle::shortForm, dateLocale(language));
        backupLine = L10n::tr("Cópia mais recente: %@", date);
        restoreLabel = L10n::tr("Restaurar cópia de %@", date);
        return;
    }
    backupLine = L10n::tr(backup ? "Há uma cópia que dá para restaurar."
                                 : "Não há nenhuma cópia que esta versão consiga ler.");
    restoreLabel = L10n::tr("Restaurar cópia");
}

std::string_view ConfigurationProblemPresentation::dateLocale(AppLanguage language) {
    switch (language) {
    case AppLanguage::english:
        return "en_US";
    case AppLanguage::spanish:
        return "es_ES";
    case AppLanguage::system:
    case AppLanguage::portuguese:
        break;
    }
    return "pt_BR";
}

} // namespace kestrune
