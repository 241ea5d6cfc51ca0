#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Appearance/RGBColor.hpp"

#include <optional>
#include <span>
#include <string_view>

namespace kestrune {

KESTRUNE_ENUM(AppearanceMode, system, light, dark);

// The colours of the keyboard the interface draws; no backlight draws it unlit.
struct KeyboardLook {
    RGBColor caseColor{0};
    RGBColor keycapColor{0};
    RGBColor legendColor{0};
    std::optional<RGBColor> backlight;

    struct Preset;
    // The default look: graphite, unlit.
    static const KeyboardLook& graphite();
    // The six built-in looks.
    static std::span<const Preset> presets();

    bool operator==(const KeyboardLook&) const = default;
};

struct KeyboardLook::Preset {
    std::string_view id;
    std::string_view sourceName; // Portuguese, the translation key
    KeyboardLook look;

    bool operator==(const Preset&) const = default;
};

Json encode(const KeyboardLook& look);
KeyboardLook decodeKeyboardLook(const JsonReader& reader);

// The application's own look.
struct AppearanceSettings {
    AppearanceMode mode = AppearanceMode::system;
    // None: the system's accent colour.
    std::optional<RGBColor> accent;
    bool glow = false;
    KeyboardLook keyboard = KeyboardLook::graphite();
    bool keyboardFollowsLights = false;

    // The settings of a new configuration.
    static const AppearanceSettings& defaults();

    bool operator==(const AppearanceSettings&) const = default;
};

Json encode(const AppearanceSettings& settings);
AppearanceSettings decodeAppearanceSettings(const JsonReader& reader);

// A named built-in set of appearance settings.
struct AppearancePreset {
    std::string_view id;
    std::string_view sourceName; // Portuguese, the translation key
    AppearanceSettings settings;

    // The four built-in presets; the first is the default settings.
    static std::span<const AppearancePreset> all();

    bool operator==(const AppearancePreset&) const = default;
};

} // namespace kestrune
