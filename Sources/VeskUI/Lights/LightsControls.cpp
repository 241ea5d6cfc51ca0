/*
 * Decides which lighting controls can be used for an effect, and supplies the slider texts and
 * swatch colours that go with them. The checks run from the least known effect to the fully
 * editable one, and the first that matches sets the note.
 */
#include "VeskUI/Lights/LightsControls.hpp"

#include "VeskLighting/State/LightEffectSettings.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"

#include <fmt/format.h>

namespace kestrune {

LightsControls LightsControls::of(const std::optional<LightEffectInfo>& effect) {
    if (!effect) {
        return {false, false, false, Note::unlistedEffect};
    }
    // Tested before isEditable, so the off effect gets its own note whatever the catalog says
    // about editing it.
    if (effect->id == LightEffectCatalog::offID) {
        return {false, false, false, Note::lightsOff};
    }
    if (!effect->isEditable) {
        return {false, false, false, Note::perKeyMode};
    }
    return {true, effect->hasSpeed, effect->hasColor, std::nullopt};
}

LightsText LightsControls::noteText(Note note) {
    switch (note) {
    case Note::lightsOff:
        return LightsText::lightsOff;
    case Note::perKeyMode:
        return LightsText::perKeyMode;
    case Note::unlistedEffect:
        break;
    }
    // Placed after the switch so that every path returns a text, with unlistedEffect breaking out
    // to it.
    return LightsText::chooseAnotherEffect;
}

std::string LightsEditing::brightnessLabel(int brightness) {
    if (brightness == 0) {
        return L10n::tr("Apagado");
    }
    return fmt::format("{}/{}", brightness, LightEffectSettings::brightnessRange.upper);
}

std::string LightsEditing::speedLabel(int speed) {
    return fmt::format("{}/{}", speed, LightEffectSettings::speedRange.upper);
}

const std::array<Tone, 7>& LightSwatch::hues() {
    static const std::array<Tone, 7> swatchHues{{
        {1.0, 0.23, 0.19},
        {0.2, 0.78, 0.35},
        {0.04, 0.52, 1.0},
        {1.0, 0.84, 0.04},
        {1.0, 0.18, 0.84},
        {0.2, 0.85, 0.92},
        {0.96, 0.96, 0.98},
    }};
    return swatchHues;
}

const std::array<Tone, 8>& LightSwatch::gradientStops() {
    // Built once, on the first call. The copy fills indexes 0 to 6 and the last slot repeats the
    // first hue, so the gradient closes without a visible seam.
    static const std::array<Tone, 8> stops = [] {
        std::array<Tone, 8> around{};
        std::ranges::copy(hues(), around.begin());
        around.back() = hues().front();
        return around;
    }();
    return stops;
}

std::optional<Tone> LightSwatch::fill(int colorID) {
    // Checked while the id is still signed, since -1 cast to size_t would become a huge index. Id
    // 6 has a colour; id 7 has none.
    if (colorID < 0 || colorID >= static_cast<int>(hues().size())) {
        return std::nullopt;
    }
    return hues()[static_cast<std::size_t>(colorID)];
}

} // namespace kestrune
