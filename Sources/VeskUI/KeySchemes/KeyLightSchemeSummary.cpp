/*
 * Condenses a colour scheme into a few colours, a short text and one tint. Each result is worked
 * out afresh from the scheme passed in, and nothing is kept between calls.
 */
#include "VeskUI/KeySchemes/KeyLightSchemeSummary.hpp"

#include "VeskRules/KeyLights/KeyLightPlan.hpp"
#include "VeskRules/KeyLights/KeyLightScheme.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/KeyColorMark.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <algorithm>
#include <array>

namespace kestrune::KeyLightSchemeSummary {

namespace {

constexpr std::size_t keyLightSchemeDotCount = 4;

} // namespace

std::vector<KeyColor> dotColors(const KeyLightScheme& scheme) {
    // The map is ordered by control, which is the board's order.
    std::vector<KeyColor> colors;
    for (const auto& [control, color] : scheme.colors) {
        if (colors.size() == keyLightSchemeDotCount) {
            break;
        }
        colors.push_back(color);
    }
    return colors;
}

std::vector<std::string> detailParts(const KeyLightScheme& scheme) {
    // Entries without a light are left out, so a scheme that colours just the knob press reads
    // "sem cores" while dotColors and tint still use its colour.
    const auto lit =
        std::ranges::count_if(scheme.colors, [](const auto& entry) { return hasLED(entry.first); });
    std::vector<std::string> parts{lit == 0   ? L10n::tr("sem cores")
                                   : lit == 1 ? L10n::tr("1 tecla")
                                              : L10n::tr("%d teclas", lit)};
    if (scheme.brightness) {
        parts.push_back(L10n::tr("Brilho %d de 9", *scheme.brightness));
    }
    return parts;
}

std::string detail(const KeyLightScheme& scheme) {
    std::string text;
    for (const std::string& part : detailParts(scheme)) {
        text += (text.empty() ? "" : " · ") + part;
    }
    return text;
}

Tone tint(const KeyLightScheme* scheme) {
    // The first entry is dereferenced below, so an empty map has to leave here along with a null
    // scheme.
    if (scheme == nullptr || scheme->colors.empty()) {
        return Palette::accent();
    }
    const std::array backgrounds{Palette::surface()};
    // The mark is made for the surface background, so its fill may differ from the key's own
    // colour.
    return KeyColorMark::on(scheme->colors.begin()->second, backgrounds).fill;
}

} // namespace kestrune::KeyLightSchemeSummary
