#pragma once

#include "Platform/Values/EnumTable.hpp"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace kestrune {

// The 17 controls that can carry an action of a profile, in board order.
KESTRUNE_ENUM(KeyControl, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, forwardDelete, pageUp, pageDown,
              end, knobPress);

// The 19 physical inputs: the 17 controls, then one detent of the knob each way.
KESTRUNE_ENUM(PhysicalInput, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, forwardDelete, pageUp,
              pageDown, end, knobPress, knobClockwise, knobCounterClockwise);

// The short display name ("F1", "Del", "Knob"); the same in every language.
std::string_view label(KeyControl control);

// f1 to f12.
std::span<const KeyControl> functionKeys();
// forwardDelete, pageUp, pageDown, end.
std::span<const KeyControl> navigationKeys();
// The function keys, then the navigation keys: every control but the knob press.
std::span<const KeyControl> boardKeys();

constexpr bool isFunctionKey(KeyControl control) {
    return control <= KeyControl::f12;
}

// The physical input of the same name.
constexpr PhysicalInput input(KeyControl control) {
    return static_cast<PhysicalInput>(control);
}

constexpr bool isKnobRotation(PhysicalInput input) {
    return input == PhysicalInput::knobClockwise || input == PhysicalInput::knobCounterClockwise;
}

// The control of the same name; none for the two knob turns.
constexpr std::optional<KeyControl> keyControl(PhysicalInput input) {
    if (isKnobRotation(input)) {
        return std::nullopt;
    }
    return static_cast<KeyControl>(input);
}

// The two enumerations share their first 17 cases; conversions above rely on it.
static_assert(enumCount<KeyControl> == 17 && enumCount<PhysicalInput> == 19);
static_assert(rawValue(KeyControl::knobPress) == rawValue(PhysicalInput::knobPress));

} // namespace kestrune
