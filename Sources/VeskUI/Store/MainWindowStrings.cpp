/*
 * Holds the main window's texts, keyed by the Portuguese, with English and then Spanish.
 */
#include "VeskUI/Store/MainWindowStrings.hpp"

namespace kestrune {

namespace {

// "Configuração" and "Ajustes" are both "Settings" in English but differ in Spanish, so they
// cannot share a row.
constexpr TranslationEntry mainWindowRows[] = {
    {"Configuração", {"Settings", "Configuración"}},
    {"Dispensar aviso", {"Dismiss notice", "Descartar aviso"}},
    {"Pausar o Kestrune", {"Pause Kestrune", "Pausar Kestrune"}},
    {"Retomar o Kestrune", {"Resume Kestrune", "Reanudar Kestrune"}},
    {"Teclado", {"Keyboard", "Teclado"}},
    {"Ajustes", {"Settings", "Ajustes"}},
};

} // namespace

TranslationTable MainWindowStrings::table() {
    return mainWindowRows;
}

} // namespace kestrune
