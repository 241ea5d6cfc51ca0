#pragma once

// Every look a person can choose, for the tests that hold each of them to a rule: each appearance
// preset on a dark and a light desktop, with each keyboard look.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Appearance/AppearanceSettings.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace kestrune::testing {

struct Look {
    std::string name; // "<preset>/<dark|light>/<keyboard look>"
    ResolvedTheme theme;
};

inline std::vector<Look> everyLook() {
    std::vector<Look> looks;
    for (const AppearancePreset& preset : AppearancePreset::all()) {
        for (const ThemeScheme scheme : {ThemeScheme::dark, ThemeScheme::light}) {
            for (const KeyboardLook::Preset& keyboard : KeyboardLook::presets()) {
                AppearanceSettings settings = preset.settings;
                settings.keyboard = keyboard.look;
                looks.push_back({fmt::format("{}/{}/{}", preset.id, rawValue(scheme), keyboard.id),
                                 ThemeResolver::resolve(settings, scheme, fallbackAccent)});
            }
        }
    }
    return looks;
}

} // namespace kestrune::testing
