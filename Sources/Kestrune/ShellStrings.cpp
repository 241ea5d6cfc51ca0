#include "Kestrune/ShellStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry shellRows[] = {
    {ShellStrings::openWindow, {"Open the Kestrune window", "Abrir la ventana de Kestrune"}},
    {ShellStrings::quit, {"Quit Kestrune", "Salir de Kestrune"}},
    {ShellStrings::simulatedKeyboard, {"Simulated keyboard", "Teclado simulado"}},
    {ShellStrings::noDisplay,
     {"Kestrune needs a graphical session and found no display to open on.",
      "Kestrune necesita una sesión gráfica y no encontró ninguna pantalla donde abrirse."}},
};

} // namespace

TranslationTable ShellStrings::table() {
    return shellRows;
}

} // namespace kestrune
