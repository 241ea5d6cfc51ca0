#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Appearance/AppearanceSettings.hpp"

#include <optional>
#include <span>
#include <vector>

namespace kestrune {

// The colourable parts of the drawn keyboard.
KESTRUNE_ENUM(KeyboardPart, body, keycaps, legends, backlight);

// Which ready appearance or keyboard look the settings match, and which colours to offer. Pure.
namespace AppearanceEditing {

// The part's colour in the look; none for an absent backlight.
std::optional<RGBColor> partColor(const KeyboardLook& look, KeyboardPart part);
// The accents offered after the desktop's own.
std::span<const RGBColor> accentChoices();

// The first preset with the same mode, accent and glow; the keyboard is not compared.
const AppearancePreset* selectedPreset(const AppearanceSettings& settings,
                                       std::span<const AppearancePreset> presets);
// The first preset whose look has the same four colours (the backlight present or absent alike).
const KeyboardLook::Preset* selectedKeyboardPreset(const KeyboardLook& look,
                                                   std::span<const KeyboardLook::Preset> presets);
// Each preset's colour of the part once, in the order of first appearance; looks without a
// backlight offer none for it.
std::vector<RGBColor> swatches(KeyboardPart part, std::span<const KeyboardLook::Preset> presets);

} // namespace AppearanceEditing

} // namespace kestrune
