/*
 * Holds the wording of the keyboard tab's view switch and of painting keys, as constant rows
 * handed out by one function.
 */
#include "VeskUI/Keyboard/KeyboardViewStrings.hpp"

namespace kestrune {

namespace {

// Each row is the Portuguese key, then English, then Spanish. A changed key must also change where
// the text is looked up, and “Cor %@” keeps its one placeholder in every language.
constexpr TranslationEntry keyboardViewRows[] = {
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
};

} // namespace

TranslationTable KeyboardViewStrings::table() {
    return keyboardViewRows;
}

} // namespace kestrune
