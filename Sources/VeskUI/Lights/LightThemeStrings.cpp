#include "VeskUI/Lights/LightThemeStrings.hpp"

namespace kestrune {

namespace {

// The themes section, its apply action and the names of the built-in themes.
constexpr TranslationEntry rows[] = {
    {"Temas", {"Themes", "Temas"}},
    {"Aplicar o tema %@", {"Apply the %@ theme", "Aplicar el tema %@"}},
    {"Oceano", {"Ocean", "Océano"}},
    {"Pôr do sol", {"Sunset", "Atardecer"}},
    {"Floresta", {"Forest", "Bosque"}},
    {"Neon", {"Neon", "Neón"}},
    {"Sakura", {"Sakura", "Sakura"}},
    {"Gelo", {"Ice", "Hielo"}},
    {"Lava", {"Lava", "Lava"}},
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
    {"Nord", {"Nord", "Nord"}},
    {"Solarized", {"Solarized", "Solarized"}},
    {"Gruvbox", {"Gruvbox", "Gruvbox"}},
    {"Monokai", {"Monokai", "Monokai"}},
    {"Tokyo Night", {"Tokyo Night", "Tokyo Night"}},
    {"Catppuccin", {"Catppuccin", "Catppuccin"}},
    {"Synthwave", {"Synthwave", "Synthwave"}},
    {"Cyberpunk", {"Cyberpunk", "Cyberpunk"}},
    {"Matrix", {"Matrix", "Matrix"}},
    {"Foco quente", {"Warm focus", "Foco cálido"}},
    {"Foco frio", {"Cool focus", "Foco frío"}},
    {"Café", {"Coffee", "Café"}},
    {"Menta", {"Mint", "Menta"}},
    {"Chiclete", {"Bubblegum", "Chicle"}},
    {"Alto contraste", {"High contrast", "Alto contraste"}},
    {"Crepúsculo", {"Dusk", "Crepúsculo"}},
    {"Vaporwave", {"Vaporwave", "Vaporwave"}},
    {"Hacker", {"Hacker", "Hacker"}},
    {"Discreto", {"Subtle", "Discreto"}},
    {"Azul a rosa", {"Blue to pink", "Azul a rosa"}},
    {"Verde-amarelo", {"Green-yellow", "Verde-amarillo"}},
    {"Fogo", {"Fire", "Fuego"}},
};

} // namespace

TranslationTable LightThemeStrings::table() {
    return rows;
}

} // namespace kestrune
