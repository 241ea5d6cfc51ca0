#include "VeskUI/Keyboard/ModifierStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry modifierRows[] = {
    {"Comando", {"Command", "Comando"}},
    {"Opção", {"Option", "Opción"}},
    {"A tecla %@ age como %@ (%@)", {"The %@ key acts as %@ (%@)", "La tecla %@ actúa como %@ (%@)"}},
    {"A troca de ⌘ e ⌥ já foi feita neste teclado.",
     {"The ⌘ and ⌥ swap is already done on this keyboard.",
      "El cambio de ⌘ y ⌥ ya está hecho en este teclado."}},
    {"A troca de ⌘ e ⌥ ainda não foi feita neste teclado.",
     {"The ⌘ and ⌥ swap is not done yet on this keyboard.",
      "El cambio de ⌘ y ⌥ aún no está hecho en este teclado."}},
};

} // namespace

TranslationTable ModifierStrings::table() {
    return modifierRows;
}

} // namespace kestrune
