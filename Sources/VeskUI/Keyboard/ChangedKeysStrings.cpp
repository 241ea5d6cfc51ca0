/*
 * Supplies the texts of the changed-keys list as one constant table, each row a Portuguese text
 * with its English and Spanish versions.
 */
#include "VeskUI/Keyboard/ChangedKeysStrings.hpp"

namespace kestrune {

namespace {

// The Portuguese text is the one the interface passes to look a row up, so a word changed there
// has to change at its caller as well. Each version of a row with “%@” keeps that mark, which is
// filled in when the text is shown.
constexpr TranslationEntry changedKeysRows[] = {
    {"Teclas alteradas", {"Changed keys", "Teclas cambiadas"}},
    {"As teclas e o knob deste perfil que fazem algo diferente do teclado de fábrica. “Desfazer” devolve a "
     "tecla ao padrão.",
     {"The keys and knob of this profile that do something other than the factory keyboard. “Undo” puts the "
      "key back to its default.",
      "Las teclas y el knob de este perfil que hacen algo distinto del teclado de fábrica. “Deshacer” "
      "devuelve la tecla a su valor de fábrica."}},
    {"Desfazer tudo", {"Undo all", "Deshacer todo"}},
    {"Desfazer todas as alterações?", {"Undo all changes?", "¿Deshacer todos los cambios?"}},
    {"As teclas e o knob deste perfil voltam ao padrão. Cores e outros perfis não mudam.",
     {"The keys and knob of this profile go back to the default. Colours and other profiles stay as they "
      "are.",
      "Las teclas y el knob de este perfil vuelven a su valor de fábrica. Los colores y otros perfiles no "
      "cambian."}},
    {"Voltar %@ ao padrão", {"Put %@ back to its default", "Devolver %@ a su valor de fábrica"}},
    {"Devolve todas as teclas deste perfil ao padrão",
     {"Puts every key of this profile back to its default",
      "Devuelve todas las teclas de este perfil a su valor de fábrica"}},
    {"vem de Todos os apps", {"comes from All apps", "viene de Todas las apps"}},
};

} // namespace

TranslationTable ChangedKeysStrings::table() {
    // The rows live in static storage, so a table that refers to them stays valid after the call.
    return changedKeysRows;
}

} // namespace kestrune
