#pragma once

#include "VeskRules/KeyControl.hpp"

namespace kestrune {

// One edge of one physical input, as the action engine consumes it. Timestamps are seconds on one
// clock per run; only their differences matter.
struct InputEvent {
    PhysicalInput input = PhysicalInput::f1;
    bool isDown = false;
    double timestamp = 0;

    bool operator==(const InputEvent&) const = default;
};

} // namespace kestrune
