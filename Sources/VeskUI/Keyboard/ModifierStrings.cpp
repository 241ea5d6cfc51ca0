/*
 * Supplies the English and Spanish wording of the sentences ModifierFace::help puts together.
 */
#include "VeskUI/Keyboard/ModifierStrings.hpp"

namespace kestrune {

namespace {

// Each Portuguese key must equal the text help passes to L10n::tr, and both %@ keep their order:
// key name, then modifier.
constexpr TranslationEntry modifierRows[] = {
    {"A tecla %@ age como %@", {"The %@ key acts as %@", "La tecla %@ actúa como %@"}},
    {"A troca de Alt e Win já foi feita neste teclado.",
     {"The Alt and Win swap is already done on this keyboard.",
      "El cambio de Alt y Win ya está hecho en este teclado."}},
    {"A troca de Alt e Win ainda não foi feita neste teclado.",
     {"The Alt and Win swap is not done yet on this keyboard.",
      "El cambio de Alt y Win aún no está hecho en este teclado."}},
};

} // namespace

TranslationTable ModifierStrings::table() {
    return modifierRows;
}

} // namespace kestrune
