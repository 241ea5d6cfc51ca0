/*
 * Edits light styles and board colours on copies of the configuration and leaves the input
 * untouched. A profile keeps key colours in two maps, and keyControl decides which one a board key
 * belongs to: keys that are also bindable controls use keyColors, the rest use boardColors.
 * Writing and reading both follow this split, so a caller can work with one map over the whole
 * board. A theme is applied as a plain colour map, and the profile keeps no link to it here.
 */
#include "VeskRules/KeyLights/LightStyleEditing.hpp"

#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"

namespace kestrune {

Configuration addingLightStyle(const Configuration& configuration, const LightStyle& style) {
    if (configuration.lightStyles.size() >= Configuration::maxLightStyles) {
        return configuration;
    }
    Configuration copy = configuration;
    copy.lightStyles.push_back(style);
    return copy;
}

Configuration removingLightStyle(const Configuration& configuration, const Uuid& styleID) {
    Configuration copy = configuration;
    // An unknown identifier matches nothing and leaves the list as it was.
    std::erase_if(copy.lightStyles, [&](const LightStyle& style) { return style.id == styleID; });
    return copy;
}

Configuration applyingLightColors(const Configuration& configuration, const BoardColorMap& colors,
                                  const Uuid& profileID) {
    return editingProfile(configuration, profileID, [&](Profile& profile) {
        // Loops over the board keys, not over the map, so that a key missing from the map loses
        // its old colour.
        for (LightKey key : allCases<LightKey>()) {
            const auto found = colors.find(key);
            const std::optional<KeyColor> color =
                found == colors.end() ? std::nullopt : std::optional(found->second);
            if (const auto control = keyControl(key)) {
                if (color) {
                    profile.keyColors.insert_or_assign(*control, *color);
                } else {
                    profile.keyColors.erase(*control);
                }
            } else if (color) {
                profile.boardColors.insert_or_assign(key, *color);
            } else {
                profile.boardColors.erase(key);
            }
        }
    });
}

BoardColorMap shownLightColors(const Configuration& configuration, const Uuid& profileID) {
    // Control colours come from the resolved bindings, not straight from the profile's own
    // keyColors.
    const ResolvedBindings resolved = ProfileResolver::resolve(configuration, profileID);
    const BoardColorMap board = shownBoardColors(configuration, profileID);
    BoardColorMap shown;
    for (LightKey key : allCases<LightKey>()) {
        if (const auto control = keyControl(key)) {
            if (const auto color = resolved.color(*control)) {
                shown.emplace(key, *color);
            }
        } else if (const auto found = board.find(key); found != board.end()) {
            shown.emplace(key, found->second);
        }
    }
    return shown;
}

Configuration applyingLightTheme(const Configuration& configuration, const LightTheme& theme,
                                 const Uuid& profileID) {
    return applyingLightColors(configuration, theme.colors(), profileID);
}

} // namespace kestrune
