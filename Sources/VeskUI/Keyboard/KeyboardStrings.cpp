/*
 * Holds the keyboard area's wording in three languages as one constant table. Each row starts with
 * the Portuguese text, which is the key, followed by its English and then its Spanish translation.
 * The rows stay private to this file and leave it through a single function. All ten rows of
 * KeyboardViewStrings stand here too with the same wording, so a change to one of those texts
 * belongs in both tables.
 */
#include "VeskUI/Keyboard/KeyboardStrings.hpp"

namespace kestrune {

namespace {

// A translation keeps the placeholders of its key in number, kind and order, because %@ and %d
// carry no index: in “A tecla %@ age como %@” the first is the key and the second what it acts as,
// in all three languages. Long texts are split into adjacent literals that the compiler joins, so
// the space at the end of a piece matters: without it “devolve a ” and “tecla” would run together
// and the key would be a different text. A Spanish text equal to the Portuguese one, such as “Nada
// configurado”, is still written out.
constexpr TranslationEntry keyboardRows[] = {
    // The Win and Alt keys' help on what they act as on this desktop.
    {"A tecla %@ age como %@", {"The %@ key acts as %@", "La tecla %@ actúa como %@"}},
    {"A troca de Alt e Win já foi feita neste teclado.",
     {"The Alt and Win swap is already done on this keyboard.",
      "El cambio de Alt y Win ya está hecho en este teclado."}},
    {"A troca de Alt e Win ainda não foi feita neste teclado.",
     {"The Alt and Win swap is not done yet on this keyboard.",
      "El cambio de Alt y Win aún no está hecho en este teclado."}},
    // The overview's list of changed keys: its heading, the undo of one key and of every key.
    {"Teclas alteradas", {"Changed keys", "Teclas cambiadas"}},
    {"As teclas e o knob deste perfil que fazem algo diferente do teclado de fábrica. “Desfazer” devolve a "
     "tecla ao padrão.",
     {"The keys and knob of this profile that do something other than the factory keyboard. “Undo” puts the "
      "key back to its default.",
      "Las teclas y la perilla de este perfil que hacen algo distinto del teclado de fábrica. “Deshacer” "
      "devuelve la tecla a su valor de fábrica."}},
    {"Desfazer tudo", {"Undo all", "Deshacer todo"}},
    {"Desfazer todas as alterações?", {"Undo all changes?", "¿Deshacer todos los cambios?"}},
    {"As teclas e o knob deste perfil voltam ao padrão. Cores e outros perfis não mudam.",
     {"The keys and knob of this profile go back to the default. Colours and other profiles stay as they "
      "are.",
      "Las teclas y la perilla de este perfil vuelven a su valor de fábrica. Los colores y otros perfiles no "
      "cambian."}},
    {"Voltar %@ ao padrão", {"Put %@ back to its default", "Devolver %@ a su valor de fábrica"}},
    {"Devolve todas as teclas deste perfil ao padrão",
     {"Puts every key of this profile back to its default",
      "Devuelve todas las teclas de este perfil a su valor de fábrica"}},
    {"vem de Todos os apps", {"comes from All apps", "viene de Todas las apps"}},
    // The keyboard tab: its two views, the custom style's painting and the lights view's keys.
    {"Funções", {"Functions", "Funciones"}},
    {"Meu estilo", {"My style", "Mi estilo"}},
    {"O que mostrar no teclado", {"What the keyboard shows", "Qué mostrar en el teclado"}},
    {"Pintar tudo", {"Paint all", "Pintar todo"}},
    {"Seleciona todas as teclas: a cor escolhida vai para o teclado inteiro.",
     {"Selects every key: the colour you pick goes to the whole keyboard.",
      "Selecciona todas las teclas: el color elegido va a todo el teclado."}},
    {"Limpar", {"Clear", "Borrar"}},
    {"Tira a cor de todas as teclas deste perfil.",
     {"Removes the colour of every key in this profile.",
      "Quita el color de todas las teclas de este perfil."}},
    {"Clique numa tecla para escolher a cor dela, ou em Pintar tudo.",
     {"Click a key to choose its colour, or Paint all.",
      "Haz clic en una tecla para elegir su color, o en Pintar todo."}},
    {"Voltar ao teclado", {"Back to the keyboard", "Volver al teclado"}},
    // A light keycap's spoken value: the colour it is painted.
    {"Cor %@", {"Colour %@", "Color %@"}},
    // The keyboard drawing, the key and knob panels and the overview of what is set up.
    {"No %@", {"In %@", "En %@"}},
    {"Em todos os apps", {"In all apps", "En todas las apps"}},
    {"Nada configurado", {"Nothing set up", "Nada configurado"}},
    {"Nada configurado ainda: o teclado funciona como sai da caixa.",
     {"Nothing set up yet: the keyboard works as it came out of the box.",
      "Nada configurado aún: el teclado funciona como de fábrica."}},
    {"Voltar à função original", {"Back to the original function", "Volver a la función original"}},
    {"Voltar à tecla original", {"Back to the original key", "Volver a la tecla original"}},
    {"Clique para gravar", {"Click to record", "Haz clic para grabar"}},
    {"Função original", {"Original function", "Función original"}},
    {"Pressionar o knob", {"Pressing the knob", "Pulsar la perilla"}},
    {"Knob original", {"Original knob", "Perilla original"}},
    {"%d de %d", {"%d of %d", "%d de %d"}},
    {"Knob, girar: %@", {"Knob, turn: %@", "Perilla, girar: %@"}},
    {"Espaço", {"Space", "Espacio"}},
    {"Cancelar", {"Cancel", "Cancelar"}},
    {"Teclado VESK R38", {"VESK R38 keyboard", "Teclado VESK R38"}},
    {"Mostra as opções do knob", {"Shows the knob's options", "Muestra las opciones de la perilla"}},
    {"Mostra as opções desta tecla", {"Shows this key's options", "Muestra las opciones de esta tecla"}},
};

} // namespace

// The rows have static storage and are fixed at compile time, so the table can be asked for at any
// moment, even while other globals are being initialised.
TranslationTable KeyboardStrings::table() {
    // The array converts to the table type with no row count written by hand, so a new row above
    // needs no other edit in this file.
    return keyboardRows;
}

} // namespace kestrune
