#include "VeskUI/Lights/KeyColorStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry keyColorRows[] = {
    {KeyColorText::keyboardOutOfReach,
     {"The keyboard is out of reach. Press a key on the R38 and try again.",
      "El teclado no está al alcance. Pulsa una tecla del R38 e inténtalo de nuevo."}},
    // Shared with the scheme editor and the scheme keyColorRows.
    {"1 tecla", {"1 key", "1 tecla"}},
    {"%d teclas", {"%d keys", "%d teclas"}},
    {"Manter como estão", {"Leave as they are", "Dejar como están"}},
    {"Apagar", {"Turn off", "Apagar"}},
    {"Cor de %@", {"Colour of %@", "Color de %@"}},
    // The colour part of a key's and of the knob's spoken label.
    {"cor %@", {"colour %@", "color %@"}},
    {"pressionar, cor %@", {"press, colour %@", "pulsar, color %@"}},
};

} // namespace

TranslationTable KeyColorStrings::table() {
    return keyColorRows;
}

} // namespace kestrune
