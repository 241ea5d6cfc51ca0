/*
 * Supplies the English and Spanish wording for the Portuguese texts of installing the desktop
 * add-on. The Portuguese sentence itself is the key: the header holds it as a constant, and each
 * row here names that constant and gives the two other languages. Rewording a sentence in the
 * header therefore changes the key in its row too, but the English and Spanish beside it stay as
 * they were and must be edited by hand. The rows are private to this source, and `table()` is the
 * way out for them, to be registered once at start before the texts are looked up.
 */
#include "VeskContext/DesktopAddOnStrings.hpp"

namespace kestrune {

namespace {

using S = DesktopAddOnStrings;

// Each row is the key, then English, then Spanish; the order of the two is the only thing that
// tells them apart. Each constant of the header has one row, so a new constant needs a row here as
// well. The long texts are adjacent literals that the compiler joins as they stand: a piece must
// carry its own space at the break, and a comma lost between the languages would fuse them into
// one string.
constexpr TranslationEntry rows[] = {
    {S::plasmaQuestion,
     {"For profiles to follow the app in front on Plasma, Kestrune needs to install a small KWin script "
      "in your home folder (~/.local/share/kwin/scripts) and turn it on. Install it now?",
      "Para que los perfiles sigan a la app en primer plano en Plasma, Kestrune necesita instalar un "
      "pequeño script de KWin en tu carpeta personal (~/.local/share/kwin/scripts) y activarlo. "
      "¿Instalarlo ahora?"}},
    {S::gnomeQuestion,
     {"For profiles to follow the app in front on GNOME, Kestrune needs to install a small GNOME Shell "
      "extension in your home folder (~/.local/share/gnome-shell/extensions) and turn it on. Install it "
      "now?",
      "Para que los perfiles sigan a la app en primer plano en GNOME, Kestrune necesita instalar una "
      "pequeña extensión de GNOME Shell en tu carpeta personal (~/.local/share/gnome-shell/extensions) "
      "y activarla. ¿Instalarla ahora?"}},
    {S::plasmaTurnOnQuestion,
     {"For profiles to follow the app in front on Plasma, Kestrune needs to set up for you the KWin "
      "script installed with it and turn it on. Install it now?",
      "Para que los perfiles sigan a la app en primer plano en Plasma, Kestrune necesita configurar para "
      "ti el script de KWin instalado con él y activarlo. ¿Instalarlo ahora?"}},
    {S::gnomeTurnOnQuestion,
     {"For profiles to follow the app in front on GNOME, Kestrune needs to set up for you the GNOME "
      "Shell extension installed with it and turn it on. Install it now?",
      "Para que los perfiles sigan a la app en primer plano en GNOME, Kestrune necesita configurar para "
      "ti la extensión de GNOME Shell instalada con él y activarla. ¿Instalarla ahora?"}},
    {S::gnomeNewSession,
     {"GNOME only loads new extensions when it starts: log out and log in once. Until then, profiles do "
      "not follow the app in front.",
      "GNOME solo carga extensiones nuevas al iniciarse: cierra la sesión y vuelve a entrar una vez. "
      "Hasta entonces, los perfiles no siguen a la app en primer plano."}},
    {S::install, {"Install", "Instalar"}},
    {S::notNow, {"Not now", "Ahora no"}},
    {S::plasmaInstalled,
     {"The KWin script is installed and turned on.", "El script de KWin está instalado y activado."}},
    {S::gnomeInstalled,
     {"The GNOME Shell extension is installed.", "La extensión de GNOME Shell está instalada."}},
    {S::notCopied, {"Could not copy the add-on to %@ (%@).", "No se pudo copiar el complemento a %@ (%@)."}},
    {S::plasmaNotTurnedOn,
     {"The KWin script is installed but was not turned on (%@). Turn it on in System Settings → Window "
      "Management → KWin Scripts.",
      "El script de KWin está instalado, pero no se activó (%@). Actívalo en Preferencias del sistema → "
      "Gestión de ventanas → Scripts de KWin."}},
    {S::gnomeNotTurnedOn,
     {"The GNOME Shell extension is installed but was not turned on (%@). Turn it on in the Extensions app "
      "after logging out and in again.",
      "La extensión de GNOME Shell está instalada, pero no se activó (%@). Actívala en la app Extensiones "
      "después de cerrar la sesión y volver a entrar."}},
    {S::gnomeOutdated,
     {"Kestrune's GNOME Shell extension is from another version and does not work on this GNOME %@.",
      "La extensión de Kestrune en GNOME Shell es de otra versión y no funciona en este GNOME %@."}},
    {S::plasmaOutdated,
     {"Kestrune's KWin script is from another version.",
      "El script de Kestrune en KWin es de otra versión."}},
    {S::gnomeOutOfDate,
     {"GNOME Shell %@ refuses Kestrune's extension, which was made for its earlier versions. Update "
      "Kestrune: logging out will not help.",
      "GNOME Shell %@ rechaza la extensión de Kestrune, hecha para sus versiones anteriores. Actualiza "
      "Kestrune: cerrar la sesión no lo resuelve."}},
    {S::gnomeFailed,
     {"Kestrune's GNOME Shell extension stopped with an error (%@). Installing it again replaces its "
      "files; if the error comes back, logging out will not help.",
      "La extensión de Kestrune se detuvo en GNOME Shell con un error (%@). Instalarla de nuevo "
      "reemplaza sus archivos; si el error vuelve, cerrar la sesión no lo resuelve."}},
    {S::gnomeTurnedOff,
     {"Kestrune's GNOME Shell extension is turned off.",
      "La extensión de Kestrune en GNOME Shell está desactivada."}},
    {S::plasmaTurnedOff,
     {"Kestrune's KWin script is installed but not running.",
      "El script de Kestrune en KWin está instalado, pero no se está ejecutando."}},
    {S::nameTaken,
     {"Another program (%@) has taken Kestrune's name on the session bus: while it holds it, the "
      "desktop add-on does not talk to Kestrune and profiles do not follow the app in front. Close that "
      "program and open Kestrune again.",
      "Otro programa (%@) tomó el nombre de Kestrune en el bus de la sesión: mientras lo tenga, el "
      "complemento del escritorio no habla con Kestrune y los perfiles no siguen a la app en primer plano. "
      "Cierra ese programa y abre Kestrune de nuevo."}},
    {S::installThisVersion, {"Install this version now?", "¿Instalar esta versión ahora?"}},
    {S::turnOnNow, {"Turn it on now?", "¿Activarlo ahora?"}},
    {S::gnomeTurnedOn,
     {"Kestrune's GNOME Shell extension is turned on.",
      "La extensión de Kestrune en GNOME Shell está activada."}},
};

} // namespace

// Hands out the whole array, both desktops together, whichever one is running. It builds nothing
// and keeps no state, so calling it again gives the same entries.
TranslationTable DesktopAddOnStrings::table() {
    // `rows` is a constant at namespace scope, set before any code runs and alive until the
    // program ends, so the result stays valid even where it merely refers to the entries. An array
    // local to this function would not give that.
    return rows;
}

} // namespace kestrune
