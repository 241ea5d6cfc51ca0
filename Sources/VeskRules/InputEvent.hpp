#pragma once

#include "VeskRules/KeyControl.hpp"

#include <chrono>

namespace kestrune {

// One edge of one physical input, as the action engine consumes it. The timestamp is the time on
// one monotonic clock per run; only differences between timestamps matter.
struct InputEvent {
    PhysicalInput input = PhysicalInput::f1;
    bool isDown = false;
    std::chrono::nanoseconds timestamp{};

    bool operator==(const InputEvent&) const = default;
};

} // namespace kestrune
