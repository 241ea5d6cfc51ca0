/*
 * Matches the current look against ready presets and gathers the colours to offer for each
 * keyboard part. The functions keep no state. Both preset lookups return a pointer into the
 * caller's span, valid only as long as those presets are, or null when none matches.
 */
#include "VeskUI/Design/AppearanceEditing.hpp"

#include <algorithm>
#include <array>

namespace kestrune::AppearanceEditing {

std::optional<RGBColor> partColor(const KeyboardLook& look, KeyboardPart part) {
    switch (part) {
    case KeyboardPart::body:
        return look.caseColor;
    case KeyboardPart::keycaps:
        return look.keycapColor;
    case KeyboardPart::legends:
        return look.legendColor;
    case KeyboardPart::backlight:
        return look.backlight;
    }
    // All four parts return above, so only a value outside the enumeration gets here.
    return std::nullopt;
}

std::span<const RGBColor> accentChoices() {
    // Static, because the returned span only points at the array and would dangle if it were a
    // local.
    static constexpr std::array choices = {RGBColor(0xA960FA), RGBColor(0x3F8CFF), RGBColor(0x21B8C7),
                                           RGBColor(0x34B36B), RGBColor(0xE5A823), RGBColor(0xF2762E),
                                           RGBColor(0xEF4F6B), RGBColor(0x8A8F9C)};
    return choices;
}

const AppearancePreset* selectedPreset(const AppearanceSettings& settings,
                                       std::span<const AppearancePreset> presets) {
    const auto found = std::ranges::find_if(presets, [&](const AppearancePreset& preset) {
        return preset.settings.mode == settings.mode && preset.settings.accent == settings.accent &&
               preset.settings.glow == settings.glow;
    });
    return found == presets.end() ? nullptr : &*found;
}

const KeyboardLook::Preset* selectedKeyboardPreset(const KeyboardLook& look,
                                                   std::span<const KeyboardLook::Preset> presets) {
    // The projection compares each preset's look as a whole, so one changed colour is enough for
    // no match.
    const auto found = std::ranges::find(presets, look, &KeyboardLook::Preset::look);
    return found == presets.end() ? nullptr : &*found;
}

std::vector<RGBColor> swatches(KeyboardPart part, std::span<const KeyboardLook::Preset> presets) {
    std::vector<RGBColor> colours;
    for (const auto& preset : presets) {
        const auto colour = partColor(preset.look, part);
        // The linear search keeps the order of first appearance, which sorting would lose: colours
        // A, B, A give A, B.
        if (colour && std::ranges::find(colours, *colour) == colours.end()) {
            colours.push_back(*colour);
        }
    }
    return colours;
}

} // namespace kestrune::AppearanceEditing
