#include "VeskUI/Design/ColorNames.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <algorithm>
#include <array>
#include <iterator>

namespace kestrune::ColorNames {

namespace {

struct NamedColor {
    std::uint32_t hex;
    std::string_view name;
};

// The ready colours of the appearance settings: the accents, then the keyboard looks' bodies,
// keycaps, legends and lights. A row of swatches never shows one name twice.
constexpr NamedColor namedColors[] = {
    {0xA960FA, "Violeta"},   {0x3F8CFF, "Azul"},         {0x21B8C7, "Turquesa"},
    {0x34B36B, "Verde"},     {0xE5A823, "Âmbar"},        {0xF2762E, "Laranja"},
    {0xEF4F6B, "Framboesa"}, {0x8A8F9C, "Cinza"},        {0x2B2D33, "Grafite"},
    {0x1C1232, "Berinjela"}, {0xE6E7EB, "Cinza-gelo"},   {0x111214, "Preto"},
    {0xD9D4C7, "Areia"},     {0x14202E, "Azul-marinho"}, {0x3A3D45, "Chumbo"},
    {0x1A1128, "Berinjela"}, {0xF7F7F9, "Branco"},       {0x1B1C20, "Preto"},
    {0xEDE8DA, "Creme"},     {0x1C2B3D, "Azul-marinho"}, {0xE9EAEE, "Cinza-gelo"},
    {0xCF9BFF, "Lilás"},     {0xD8D9DE, "Prata"},        {0x55524A, "Cinza-quente"},
    {0xBFE3FF, "Azul-bebê"}, {0x3FA9FF, "Azul-celeste"},
};

// A hue family from the degree it starts at, with its dark, plain and light names.
struct HueFamily {
    double from;
    std::array<std::string_view, 3> names;
};

constexpr HueFamily hueFamilies[] = {
    {0, {"Vermelho escuro", "Vermelho", "Vermelho claro"}},
    {15, {"Laranja escuro", "Laranja", "Laranja claro"}},
    {45, {"Amarelo escuro", "Amarelo", "Amarelo claro"}},
    {70, {"Verde escuro", "Verde", "Verde claro"}},
    {160, {"Ciano escuro", "Ciano", "Ciano claro"}},
    {200, {"Azul escuro", "Azul", "Azul claro"}},
    {250, {"Violeta escuro", "Violeta", "Violeta claro"}},
    {290, {"Magenta escuro", "Magenta", "Magenta claro"}},
    {320, {"Rosa escuro", "Rosa", "Rosa claro"}},
    {345, {"Vermelho escuro", "Vermelho", "Vermelho claro"}},
};

// Greys from black to white, by the lightness each starts at.
struct GreyStep {
    double from;
    std::string_view name;
};

constexpr GreyStep greySteps[] = {
    {0, "Preto"}, {0.1, "Cinza-escuro"}, {0.35, "Cinza"}, {0.7, "Cinza-claro"}, {0.93, "Branco"},
};

// Below this saturation a colour reads as a grey; past these lightnesses, as dark or light.
constexpr double greySaturation = 0.12;
constexpr double darkBelow = 0.3;
constexpr double lightAbove = 0.72;

std::string_view describedName(RGBColor color) {
    const Tone tone = Tone::of(color);
    const double lightness = tone.lightness();
    if (tone.saturation() < greySaturation || lightness < 0.06 || lightness > 0.97) {
        const auto step = std::ranges::find_if(std::rbegin(greySteps), std::rend(greySteps),
                                               [&](const GreyStep& grey) { return lightness >= grey.from; });
        return step->name;
    }
    const double hue = tone.hue();
    const auto family = std::ranges::find_if(std::rbegin(hueFamilies), std::rend(hueFamilies),
                                             [&](const HueFamily& each) { return hue >= each.from; });
    const std::size_t shade = lightness < darkBelow ? 0 : lightness > lightAbove ? 2 : 1;
    return family->names[shade];
}

} // namespace

std::string_view sourceName(RGBColor color) {
    const auto named = std::ranges::find(namedColors, color.hex(), &NamedColor::hex);
    return named != std::end(namedColors) ? named->name : describedName(color);
}

std::string name(RGBColor color) {
    return L10n::tr(sourceName(color));
}

} // namespace kestrune::ColorNames
