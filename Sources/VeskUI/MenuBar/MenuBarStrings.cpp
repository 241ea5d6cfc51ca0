#include "VeskUI/MenuBar/MenuBarStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry menuBarRows[] = {
    {"Cores por app", {"Colours per app", "Colores por app"}},
    {"Usando a configuração padrão; nada é salvo",
     {"Using the default configuration; nothing is saved",
      "Usando la configuración predeterminada; no se guarda nada"}},
};

} // namespace

TranslationTable MenuBarStrings::table() {
    return menuBarRows;
}

} // namespace kestrune
