/*
 * Lists the swatches the appearance page offers and turns a pick into new settings. The listing
 * functions mark what is selected by comparing each choice with the given appearance; the changing
 * ones copy that appearance, alter the copy and return it. Nothing is stored here, so the caller
 * has to keep the result for a choice to take effect.
 */
#include "VeskUI/Settings/SettingsAppearanceContent.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/ColorNames.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"

namespace kestrune {

namespace {

SettingsSwatch colorSwatch(RGBColor color, bool isSelected) {
    return {SettingsSwatch::Kind::color, color, ColorNames::name(color), isSelected};
}

} // namespace

const KeyboardLook& SettingsAppearanceChoices::followingLightsSample() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const KeyboardLook sample = [] {
        KeyboardLook look = KeyboardLook::graphite();
        look.backlight = RGBColor(0xFF3DBE);
        return look;
    }();
    return sample;
}

std::vector<SettingsSwatch> SettingsAppearanceChoices::accents(const AppearanceSettings& appearance) {
    // An empty accent means the desktop's colour, so this swatch is selected exactly when no
    // accent is stored.
    std::vector<SettingsSwatch> swatches{{SettingsSwatch::Kind::desktopAccent, std::nullopt,
                                          L10n::tr(rawValue(SettingsText::desktopColor)),
                                          !appearance.accent.has_value()}};
    for (RGBColor accent : AppearanceEditing::accentChoices()) {
        // An empty optional equals no colour, so none of these is selected while the desktop's
        // accent is in force. The same holds for a stored accent outside the offered ones.
        swatches.push_back(colorSwatch(accent, appearance.accent == accent));
    }
    return swatches;
}

AppearanceSettings SettingsAppearanceChoices::withAccent(const AppearanceSettings& appearance,
                                                         std::optional<RGBColor> accent) {
    AppearanceSettings changed = appearance;
    changed.accent = accent;
    return changed;
}

const KeyboardLook::Preset* SettingsAppearanceChoices::selectedSet(const AppearanceSettings& appearance) {
    // The stored colours may still match a set while the drawing follows the lights, so the flag
    // is checked first to keep that set from showing as selected.
    return appearance.keyboardFollowsLights
               ? nullptr
               : AppearanceEditing::selectedKeyboardPreset(appearance.keyboard, KeyboardLook::presets());
}

AppearanceSettings SettingsAppearanceChoices::withSet(const AppearanceSettings& appearance,
                                                      const KeyboardLook& set) {
    AppearanceSettings changed = appearance;
    changed.keyboard = set;
    // Without this the new colours would be stored but selectedSet would still return null.
    changed.keyboardFollowsLights = false;
    return changed;
}

AppearanceSettings SettingsAppearanceChoices::followingLights(const AppearanceSettings& appearance) {
    AppearanceSettings changed = appearance;
    // The stored keyboard colours stay untouched beneath the flag.
    changed.keyboardFollowsLights = true;
    return changed;
}

std::vector<SettingsSwatch> SettingsAppearanceChoices::partSwatches(const AppearanceSettings& appearance,
                                                                    KeyboardPart part) {
    const std::optional<RGBColor> current = AppearanceEditing::partColor(appearance.keyboard, part);
    std::vector<SettingsSwatch> swatches;
    // The backlight alone can be absent, so only its row gets the swatch for no light, selected
    // when the part has no colour.
    if (part == KeyboardPart::backlight) {
        swatches.push_back({SettingsSwatch::Kind::off, std::nullopt,
                            L10n::tr(rawValue(SettingsText::noLight)), !current.has_value()});
    }
    for (RGBColor color : AppearanceEditing::swatches(part, KeyboardLook::presets())) {
        // A colour mixed by hand that no set contains leaves the whole row unselected.
        swatches.push_back(colorSwatch(color, current == color));
    }
    return swatches;
}

AppearanceSettings SettingsAppearanceChoices::repainted(const AppearanceSettings& appearance,
                                                        std::optional<RGBColor> color, KeyboardPart part) {
    AppearanceSettings changed = appearance;
    // A reference into the copy, so the assignments below change what is returned and not the
    // caller's appearance.
    KeyboardLook& look = changed.keyboard;
    switch (part) {
    case KeyboardPart::body:
        // Body, keycaps and legends must have a colour, so an empty pick falls back to the present
        // one.
        look.caseColor = color.value_or(look.caseColor);
        break;
    case KeyboardPart::keycaps:
        look.keycapColor = color.value_or(look.keycapColor);
        break;
    case KeyboardPart::legends:
        look.legendColor = color.value_or(look.legendColor);
        break;
    case KeyboardPart::backlight:
        // Stored as given: here an empty colour is a real choice and turns the light off.
        look.backlight = color;
        break;
    }
    return changed;
}

} // namespace kestrune
