#pragma once

#include "Platform/Json/Json.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/KeyLights/OtherKeysLight.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class JsonReader;

// A named set of colours for the key controls, selected by time bands or by hand.
struct KeyLightScheme {
    static constexpr std::size_t maxNameLength = 40; // characters
    static constexpr int minBrightness = 0;
    static constexpr int maxBrightness = 9;
    // Stored in Portuguese whatever the language of the interface.
    static constexpr std::string_view defaultName = "Esquema";

    Uuid id;
    std::string name; // always cleaned
    KeyColorMap colors;
    // Absent: the configuration's own setting applies.
    std::optional<OtherKeysLight> otherKeys;
    // Brightness of the per-key mode; absent: the keyboard keeps its own.
    std::optional<int> brightness;

    // The name is cleaned and a present brightness clamped.
    KeyLightScheme(Uuid id, std::string_view name, KeyColorMap colors = {},
                   std::optional<OtherKeysLight> otherKeys = std::nullopt,
                   std::optional<int> brightness = std::nullopt);

    // Trimmed and cut to 40 characters (the cut is not trimmed again); an empty name is "Esquema".
    static std::string cleaned(std::string_view name);
    static int clampedBrightness(int brightness);

    bool operator==(const KeyLightScheme&) const = default;
};

Json encode(const KeyLightScheme& scheme);
// Fails only on a missing or malformed "id"; every other bad member falls back on its own.
KeyLightScheme decodeKeyLightScheme(const JsonReader& reader);

} // namespace kestrune
