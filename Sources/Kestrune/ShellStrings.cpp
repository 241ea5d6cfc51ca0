/*
 * Holds the shell's sentences in the languages other than Portuguese and hands them out as one
 * table. The Portuguese sentence is itself the key of a row, so ShellStrings carries only that
 * text and the English and Spanish wordings live here. At start, main registers this table along
 * with the desktop add-on's, then sets the language; both must come before the first L10n::tr,
 * since even the refusal to start without a display is said through it.
 */
#include "Kestrune/ShellStrings.hpp"

namespace kestrune {

namespace {

// Each row is the Portuguese key, then the English text, then the Spanish one; a swapped pair
// would still compile and show the wrong language. Rows keyed by a ShellStrings constant follow a
// change of its wording, but those keyed by a literal do not: nothing here ties them to the place
// that words the sentence. Where a key holds %@, both translations hold it too, so that the detail
// keeps its place. Adjacent literals join with nothing between them, so the space at a break must
// stay inside the quotes.
constexpr TranslationEntry shellRows[] = {
    {ShellStrings::openWindow, {"Open the Kestrune window", "Abrir la ventana de Kestrune"}},
    {ShellStrings::runningWithoutTray,
     {"Kestrune is running and your keys work. This desktop shows no tray icons: to see Kestrune's "
      "window, open it from your apps.",
      "Kestrune está abierto y las teclas funcionan. Este escritorio no muestra iconos en la bandeja: "
      "para ver la ventana de Kestrune, ábrelo desde la lista de apps."}},
    {ShellStrings::stillRunningWithoutTray,
     {"Kestrune keeps running with its window closed, and your keys keep their functions. This desktop "
      "shows no tray icons: to get the window back, open Kestrune again from your apps; to end it, press "
      "Ctrl+Q in its window.",
      "Kestrune sigue abierto con la ventana cerrada, y las teclas conservan sus funciones. Este "
      "escritorio no muestra iconos en la bandeja: para volver a la ventana, abre Kestrune de nuevo desde "
      "la lista de apps; para cerrarlo, pulsa Ctrl+Q en la ventana."}},
    {ShellStrings::quit, {"Quit Kestrune", "Salir de Kestrune"}},
    {ShellStrings::simulatedKeyboard, {"Simulated keyboard", "Teclado simulado"}},
    {ShellStrings::noDisplay,
     {"Kestrune needs a graphical session and found no display to open on.",
      "Kestrune necesita una sesión gráfica y no encontró ninguna pantalla donde abrirse."}},
    {ShellStrings::noUinput,
     {"I can't post keys: this system has no /dev/uinput (its kernel lacks the uinput module), which is how "
      "Kestrune posts keys in a Wayland session. The R38's keys keep their original function.",
      "No puedo enviar teclas: este sistema no tiene /dev/uinput (su núcleo no trae el módulo uinput), que "
      "es "
      "por donde Kestrune envía teclas en una sesión Wayland. Las teclas del R38 siguen con su función "
      "original."}},
    // The failures of saving the configuration and of taking over the keys.
    {"Não consegui salvar a configuração.",
     {"I couldn't save the configuration.", "No pude guardar la configuración."}},
    {"Não consegui salvar a configuração. %@ Tento de novo daqui a alguns segundos e a cada mudança.",
     {"I couldn't save the configuration. %@ I'll try again in a few seconds and at every change.",
      "No pude guardar la configuración. %@ Lo intentaré de nuevo en unos segundos y con cada cambio."}},
    {"Não consegui assumir as teclas do R38. Elas continuam com a função original.",
     {"I couldn't take over the R38's keys. They keep their original function.",
      "No pude tomar el control de las teclas del R38. Siguen con su función original."}},
    {"Não consegui criar o vigia que devolve as teclas se o app cair. Por segurança, as teclas continuam com "
     "a função original.",
     {"I couldn't create the watchdog that gives the keys back if the app crashes. For safety, the keys keep "
      "their original function.",
      "No pude crear el vigilante que devuelve las teclas si la app se cae. Por seguridad, las teclas siguen "
      "con su función original."}},
    {"Não consegui gravar o mapeamento das teclas no disco (ele está cheio ou só aceita leitura). As teclas "
     "continuam com a função original.",
     {"I couldn't write the keys' mapping to the disk (it is full or read-only). The keys keep their "
      "original function.",
      "No pude escribir la asignación de las teclas en el disco (está lleno o es de solo lectura). Las "
      "teclas siguen con su función original."}},
    {"O teclado recusou a mudança. As teclas continuam com a função original.",
     {"The keyboard refused the change. The keys keep their original function.",
      "El teclado rechazó el cambio. Las teclas siguen con su función original."}},
};

} // namespace

TranslationTable ShellStrings::table() {
    // The rows have static storage, so a table that refers to them stays good for the whole run.
    return shellRows;
}

} // namespace kestrune
