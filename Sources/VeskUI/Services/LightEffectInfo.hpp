#pragma once

// How the lights panel lists an effect and a colour. Records only: the catalog of effects and the
// eight colours belong to the panel. Qt-free: the lights bridge uses them too.

#include <string>
#include <vector>

namespace kestrune {

struct LightEffectInfo {
    int id = 0; // the keyboard's effect byte, as in LightsSettings::effectID
    std::string name;
    std::string symbolName;
    bool hasSpeed = false;
    bool hasColor = false;
    bool isEditable = false;
    bool needsKeyColors = false;

    bool operator==(const LightEffectInfo&) const = default;
};

struct LightColorInfo {
    int id = 0; // the keyboard's colour code, 0 to 7
    std::string name;

    // The choice that lets the keyboard pick its colours at random.
    static constexpr int randomID = 7;
    // The eight choices, `id` equal to the position, names translated into the language in force now.
    static std::vector<LightColorInfo> all();

    bool operator==(const LightColorInfo&) const = default;
};

} // namespace kestrune
