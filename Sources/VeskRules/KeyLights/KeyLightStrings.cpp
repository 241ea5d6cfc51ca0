#include "VeskRules/KeyLights/KeyLightStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry rows[] = {
    // Swatches.
    {"Verde", {"Green", "Verde"}},
    {"Vermelho", {"Red", "Rojo"}},
    {"Laranja", {"Orange", "Naranja"}},
    {"Amarelo", {"Yellow", "Amarillo"}},
    {"Azul", {"Blue", "Azul"}},
    {"Roxo", {"Purple", "Morado"}},
    {"Rosa", {"Pink", "Rosa"}},
    {"Branco", {"White", "Blanco"}},
    {"Ciano", {"Cyan", "Cian"}},
    // Schemes and bands.
    {"%@ (cópia)", {"%@ (copy)", "%@ (copia)"}},
    {"As faixas que usam este esquema também serão excluídas.",
     {"The bands that use this scheme are deleted too.",
      "Las franjas que usan este esquema también se eliminan."}},
    // Styles.
    {"Meu estilo", {"My style", "Mi estilo"}},
};

} // namespace

TranslationTable KeyLightStrings::table() {
    return rows;
}

} // namespace kestrune
