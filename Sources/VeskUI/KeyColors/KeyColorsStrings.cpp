/*
 * Holds the translations for the key colour texts and hands them out as one table. Each row starts
 * with the Portuguese source text, which is also the key that code passes to the translation
 * functions, followed by the English and the Spanish text.
 */
#include "VeskUI/KeyColors/KeyColorsStrings.hpp"

#include "VeskRuntime/KeyLights/KeyLightWriter.hpp"

namespace kestrune {

namespace {

// Changing a source text here means changing it where it is asked for too, as in "Cor de %@",
// which the editor's title uses. Placeholders such as %@ and %d must stay in each translation,
// since the name or number goes there. The out-of-reach message takes its key from
// KeyLightWriter's constant, so the two cannot drift apart.
constexpr TranslationEntry keyColorsRows[] = {
    // The ready colours; red, green and blue also name the editor's channels.
    {"Vermelho", {"Red", "Rojo"}},
    {"Laranja", {"Orange", "Naranja"}},
    {"Amarelo", {"Yellow", "Amarillo"}},
    {"Azul", {"Blue", "Azul"}},
    {"Roxo", {"Purple", "Morado"}},
    {"Rosa", {"Pink", "Rosa"}},
    {"Branco", {"White", "Blanco"}},
    {"Ciano", {"Cyan", "Cian"}},
    {"Verde", {"Green", "Verde"}},
    // The key colour button, its picker and the editor.
    {"Escolher a cor da tecla", {"Choose the key's colour", "Elegir el color de la tecla"}},
    {"Cor de %@", {"Colour of %@", "Color de %@"}},
    {"Remover cor", {"Remove colour", "Quitar color"}},
    {"Cores prontas", {"Ready-made colours", "Colores listos"}},
    {"Código hex", {"Hex code", "Código hex"}},
    {"Cor inválida", {"Invalid colour", "Color no válido"}},
    {"Cor inválida: digite # e seis dígitos de 0 a 9 e A a F, como #FF8A1F.",
     {"Invalid colour: type # and six digits from 0 to 9 and A to F, like #FF8A1F.",
      "Color no válido: escribe # y seis dígitos de 0 a 9 y de A a F, como #FF8A1F."}},
    {"Usar a cor do app", {"Use the app's colour", "Usar el color de la app"}},
    {"Cor herdada de Todos os apps", {"Colour inherited from All apps", "Color heredado de Todas las apps"}},
    {"O teclado guarda um conjunto só de cores: as gravadas nele são as de Todos os apps.",
     {"The keyboard keeps one set of colours: the ones written to it are those of All apps.",
      "El teclado guarda un solo conjunto de colores: los que se graban en él son los de Todas las apps."}},
    // The colour part of a key's and of the knob's spoken label.
    {"cor %@", {"colour %@", "color %@"}},
    {"pressionar, cor %@", {"press, colour %@", "pulsar, color %@"}},
    {"Cores das teclas", {"Key colours", "Colores de las teclas"}},
    {KeyLightWriter::keyboardOutOfReach,
     {"The keyboard is out of reach. Press a key on the R38 and try again.",
      "El teclado no está al alcance. Pulsa una tecla del R38 e inténtalo de nuevo."}},
    // Shared with the scheme editor and the scheme rows.
    {"1 tecla", {"1 key", "1 tecla"}},
    {"%d teclas", {"%d keys", "%d teclas"}},
    {"Manter como estão", {"Leave as they are", "Dejar como están"}},
    {"Apagar", {"Turn off", "Apagar"}},
};

} // namespace

// The rows are constant data with static storage, so the table can be used for as long as the
// program runs.
TranslationTable KeyColorsStrings::table() {
    return keyColorsRows;
}

} // namespace kestrune
