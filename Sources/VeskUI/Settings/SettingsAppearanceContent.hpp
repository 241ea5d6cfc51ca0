#pragma once

// What the appearance page offers and what each choice stores: the accent swatches, the keyboard
// colour sets with "Igual ao teclado", each part's swatches and the repainting of one part. Every
// choice yields a whole appearance, the current one with only what the choice changes.

#include "VeskRules/Appearance/AppearanceSettings.hpp"
#include "VeskUI/Design/AppearanceEditing.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// One swatch of a row: a colour, or the desktop's accent or no backlight, with its title (a colour's
// "#RRGGBB" stays as it is; the others are translated).
struct SettingsSwatch {
    enum class Kind { color, desktopAccent, off };
    Kind kind;
    std::optional<RGBColor> color;
    std::string title;
    bool isSelected = false;

    bool operator==(const SettingsSwatch&) const = default;
};

struct SettingsAppearanceChoices {
    // The drawing of the "Igual ao teclado" tile: graphite lit in pink.
    static const KeyboardLook& followingLightsSample();

    // The desktop's accent, then the eight accents.
    static std::vector<SettingsSwatch> accents(const AppearanceSettings& appearance);
    static AppearanceSettings withAccent(const AppearanceSettings& appearance,
                                         std::optional<RGBColor> accent);

    // The set in force; none while the drawing follows the lights.
    static const KeyboardLook::Preset* selectedSet(const AppearanceSettings& appearance);
    // A set's colours, no longer following the lights.
    static AppearanceSettings withSet(const AppearanceSettings& appearance, const KeyboardLook& set);
    static AppearanceSettings followingLights(const AppearanceSettings& appearance);

    // "Sem luz" first for the backlight, then the colours the sets give the part.
    static std::vector<SettingsSwatch> partSwatches(const AppearanceSettings& appearance, KeyboardPart part);
    // Only the part changes, following the lights or not; none takes the backlight away and leaves
    // another part as it was.
    static AppearanceSettings repainted(const AppearanceSettings& appearance, std::optional<RGBColor> color,
                                        KeyboardPart part);
};

} // namespace kestrune
