#include "VeskUI/Design/DesignStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry designRows[] = {
    {"Precisa da permissão de Acessibilidade, que o app já pede.",
     {"Needs the Accessibility permission, which the app already asks for.",
      "Necesita el permiso de Accesibilidad, que la app ya pide."}},
};

} // namespace

TranslationTable DesignStrings::table() {
    return designRows;
}

} // namespace kestrune
