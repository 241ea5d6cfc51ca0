/*
 * Supplies the tray panel's translations as constant rows, each a Portuguese text followed by its
 * English and then its Spanish wording.
 */
#include "VeskUI/MenuBar/MenuBarStrings.hpp"

namespace kestrune {

namespace {

// The Portuguese text is what callers pass to L10n::tr, as MenuBarLogic does with "%@ de %@", so
// rewording it here means rewording the call too. Each translation keeps as many %@ as its
// Portuguese text, since the caller gives the same values in every language: position 3 and count
// 5 read "3 of 5" in English.
constexpr TranslationEntry menuBarRows[] = {
    {"Cores por app", {"Colours per app", "Colores por app"}},
    {"Usando a configuração padrão; nada é salvo",
     {"Using the default configuration; nothing is saved",
      "Usando la configuración predeterminada; no se guarda nada"}},
    // The tray panel's status, pause, knob mode, profile and failure notice.
    {"Dispensar aviso", {"Dismiss notice", "Descartar aviso"}},
    {"Retomar", {"Resume", "Reanudar"}},
    {"Pausar", {"Pause", "Pausar"}},
    {"Retomar o Kestrune", {"Resume Kestrune", "Reanudar Kestrune"}},
    {"Knob original", {"Original knob", "Perilla original"}},
    {"Ajuda", {"Help", "Ayuda"}},
    {"Perfil de todos os apps", {"All apps profile", "Perfil de todas las apps"}},
    {"%@ de %@", {"%@ of %@", "%@ de %@"}},
    {"Abrir a janela do Kestrune", {"Open the Kestrune window", "Abrir la ventana de Kestrune"}},
    {"As teclas estão com a função original",
     {"The keys are doing their original job", "Las teclas tienen su función original"}},
    {"%@ desconectado", {"%@ disconnected", "%@ desconectado"}},
    {"Falta permitir: %@", {"Not allowed yet: %@", "Falta permitir: %@"}},
    {"Modo do knob", {"Knob mode", "Modo de la perilla"}},
    {"Nenhum app em primeiro plano", {"No app in front", "Ninguna app en primer plano"}},
    {"Pausar: o teclado volta às funções originais",
     {"Pause: the keyboard goes back to its original functions",
      "Pausar: el teclado vuelve a sus funciones originales"}},
    {"Volta sozinho ao reconectar", {"Comes back by itself when reconnected", "Vuelve solo al reconectarse"}},
};

} // namespace

TranslationTable MenuBarStrings::table() {
    // The rows have static storage, so a table that refers to them instead of copying them stays
    // valid after this returns.
    return menuBarRows;
}

} // namespace kestrune
