/*
 * Turns a window failure into the sentence shown to the user and into the engine's own failure and
 * result types. The enumerator's position picks a Portuguese sentence, that sentence is the key
 * for its translation, and the translated text goes into the action's error. The translation table
 * is registered on the first request for a message, so callers need no setup.
 */
#include "VeskEngine/WindowFailure.hpp"

#include "VeskRules/L10n.hpp"

#include <array>
#include <mutex>

namespace kestrune {

namespace {

// In the order of the WindowFailure enumerators, because source() indexes by their value. A
// missing last entry would still compile and leave an empty sentence, so add to both together.
constexpr std::array<std::string_view, enumCount<WindowFailure>> sources = {
    "Falta uma tela X ou o complemento do Kestrune no desktop.",
    "Não há janela em foco",
    "Não há app em primeiro plano",
    "Esta janela não pode ser movida",
    "Esta janela não pode ser redimensionada",
    "Esta janela está em tela cheia",
    "Não encontrei nenhum monitor",
    "Só há um monitor",
    "Esta janela ainda não foi movida",
    "Não consegui esconder o app",
    "Não consegui sair do app",
    WindowStrings::unsupported,
};

// Each key must equal its sentence in sources to the letter, or the lookup finds no translation.
// The English text comes first, then the Spanish.
constexpr TranslationEntry windowFailureRows[] = {
    {"Falta uma tela X ou o complemento do Kestrune no desktop.",
     {"An X display or Kestrune's desktop add-on is missing.",
      "Falta una pantalla X o el complemento de Kestrune en el escritorio."}},
    {"Não há janela em foco", {"There is no focused window", "No hay ninguna ventana en primer plano"}},
    {"Não há app em primeiro plano", {"There is no app in front", "No hay ninguna app en primer plano"}},
    {"Esta janela não pode ser movida", {"This window can't be moved", "Esta ventana no se puede mover"}},
    {"Esta janela não pode ser redimensionada",
     {"This window can't be resized", "Esta ventana no se puede redimensionar"}},
    {"Esta janela está em tela cheia",
     {"This window is in full screen", "Esta ventana está en pantalla completa"}},
    {"Não encontrei nenhum monitor", {"No display found", "No encontré ninguna pantalla"}},
    {"Só há um monitor", {"There is only one display", "Solo hay una pantalla"}},
    {"Esta janela ainda não foi movida",
     {"This window has not been moved yet", "Esta ventana aún no se ha movido"}},
    {"Não consegui esconder o app", {"Could not hide the app", "No pude ocultar la app"}},
    {"Não consegui sair do app", {"Could not quit the app", "No pude cerrar la app"}},
    {WindowStrings::unsupported,
     {"This command does not work on this desktop.", "Este comando no funciona en este escritorio."}},
};

} // namespace

// The index is not checked, so the value must be a real enumerator. The view points at static text
// and stays valid.
std::string_view source(WindowFailure failure) {
    return sources[static_cast<std::size_t>(failure)];
}

std::string message(WindowFailure failure) {
    // Must come before the lookup, which needs the table in place.
    WindowStrings::registered();
    return L10n::tr(source(failure));
}

TranslationTable WindowStrings::table() {
    return windowFailureRows;
}

// Threads that arrive during the first call wait for it to finish, so none of them translates
// before the table is registered.
void WindowStrings::registered() {
    static std::once_flag once;
    std::call_once(once, [] { L10n::registerTable(table()); });
}

// The sentence is translated at this moment, so a later change of language does not alter a
// failure already made.
ActionFailure actionFailure(WindowFailure failure) {
    return failure == WindowFailure::accessibilityDenied ? ActionFailure::accessibilityDenied()
                                                         : ActionFailure::commandFailed(message(failure));
}

ActionResult actionResult(const std::expected<void, WindowFailure>& outcome) {
    return outcome ? ActionResult()
                   : ActionResult(std::unexpected(ActionError(actionFailure(outcome.error()))));
}

} // namespace kestrune
