#include "VeskUI/Lights/KeyColorStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry rows[] = {
    {KeyColorText::keyboardOutOfReach,
     {"The keyboard is out of reach. Press a key on the R38 and try again.",
      "El teclado no está al alcance. Pulsa una tecla del R38 e inténtalo de nuevo."}},
};

} // namespace

TranslationTable KeyColorStrings::table() {
    return rows;
}

} // namespace kestrune
