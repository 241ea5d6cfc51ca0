/*
 * Holds the English and Spanish forms of the Portuguese texts used for key colours, schemes,
 * styles and built-in themes, and hands them out as one table. The Portuguese text itself is the
 * key of its row, so there are no separate identifiers to keep in step.
 */
#include "VeskRules/KeyLights/KeyLightStrings.hpp"

namespace kestrune {

namespace {

// Each row is the source text, then English, then Spanish. The source must be spelled exactly as
// where it is used, accents included: "Meu estilo" is the text LightStyle passes to L10n::tr, and
// "Pôr do sol" is the source name of the sunset theme. A theme renamed there needs the same change
// here.
constexpr TranslationEntry keyLightRows[] = {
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
    // Built-in themes (names that read the same in every language have no row).
    {"Oceano", {"Ocean", "Océano"}},
    {"Pôr do sol", {"Sunset", "Atardecer"}},
    {"Floresta", {"Forest", "Bosque"}},
    {"Neon", {"Neon", "Neón"}},
    {"Gelo", {"Ice", "Hielo"}},
    {"Retrô", {"Retro", "Retro"}},
    {"Mono azul", {"Mono blue", "Mono azul"}},
    {"Mono branco", {"Mono white", "Mono blanco"}},
    {"Arco-íris", {"Rainbow", "Arcoíris"}},
    {"Dracula", {"Dracula", "Drácula"}},
    {"Aurora boreal", {"Aurora", "Aurora boreal"}},
    {"Deserto", {"Desert", "Desierto"}},
    {"Trópico", {"Tropics", "Trópico"}},
    {"Cerejeira", {"Cherry tree", "Cerezo"}},
    {"Abismo", {"Abyss", "Abismo"}},
    {"Pântano", {"Swamp", "Pantano"}},
    {"Céu noturno", {"Night sky", "Cielo nocturno"}},
    {"Foco quente", {"Warm focus", "Foco cálido"}},
    {"Foco frio", {"Cool focus", "Foco frío"}},
    {"Café", {"Coffee", "Café"}},
    {"Menta", {"Mint", "Menta"}},
    {"Chiclete", {"Bubblegum", "Chicle"}},
    {"Alto contraste", {"High contrast", "Alto contraste"}},
    {"Crepúsculo", {"Dusk", "Crepúsculo"}},
    {"Discreto", {"Subtle", "Discreto"}},
    {"Azul a rosa", {"Blue to pink", "Azul a rosa"}},
    {"Verde-amarelo", {"Green-yellow", "Verde-amarillo"}},
    {"Fogo", {"Fire", "Fuego"}},
};

} // namespace

TranslationTable KeyLightStrings::table() {
    return keyLightRows;
}

} // namespace kestrune
