#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskLighting/Block/LEDColor.hpp"
#include "VeskLighting/Keys/KeyLED.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/LightKey.hpp"

#include <map>
#include <optional>
#include <span>

namespace kestrune {

// How sure the map is of a key's LED.
KESTRUNE_ENUM(LightKeyLEDConfidence, confirmedOnHardware, derived, uncertain);

// The fixed map from the board's keys to the LEDs of the keyboard's matrix of 21 columns by 6
// rows: the i-th key of a layout row sits in the i-th column of that row's column list, and its
// LED is column × 6 + row.
struct LightKeyLEDMap {
    struct MatrixCell {
        static constexpr int rowCount = 6;

        int column = 0;
        int row = 0;

        bool operator==(const MatrixCell&) const = default;
    };

    static KeyLED led(LightKey key);
    // None for the knob, which carries no light.
    static std::optional<KeyLED> led(KeyControl control);
    static std::optional<LightKey> key(KeyLED led);
    // The 46 LEDs that no key sits on, ascending.
    static std::span<const KeyLED> ledsWithoutKey();
    static MatrixCell matrixCell(LightKey key);

    static std::span<const LightKey> confirmedOnHardware();
    static std::span<const LightKey> uncertainKeys();
    static LightKeyLEDConfidence confidence(LightKey key);

    // The same colours keyed by each key's LED.
    static std::map<KeyLED, LEDColor> ledColors(const std::map<LightKey, LEDColor>& colors);
};

} // namespace kestrune
