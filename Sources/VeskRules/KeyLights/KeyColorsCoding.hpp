#pragma once

#include "Platform/Json/Json.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"

#include <string_view>

namespace kestrune {

class JsonReader;

// The colour maps of profiles, schemes and presets, read so that one bad entry costs only itself.
// Neither reader fails: each dropped entry, and a map of the wrong shape, leaves one Portuguese
// sentence in the run's issue log. Maps are written as plain objects named by the keys' raw names.

// The map from control name to colour under `key` of an object. `owner` names the holder in the
// sentences ("Profile", "KeyLightScheme", "PresetLightScheme", "Preset").
KeyColorMap decodeKeyColorMap(const JsonReader& object, std::string_view key, std::string_view owner);

// The map from board key name to colour under `key` of an object. Only the board keys that are no
// control are kept: the others keep their colours in the per-control map.
BoardColorMap decodeBoardColorMap(const JsonReader& object, std::string_view key);

Json encode(const KeyColorMap& colors);
Json encode(const BoardColorMap& colors);

} // namespace kestrune
