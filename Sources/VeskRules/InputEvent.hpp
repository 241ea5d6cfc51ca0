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
    // The key's action was posted already, by the thread that read the key: the engine must not
    // post it again.
    bool postedByInputThread = false;

    bool operator==(const InputEvent&) const = default;
};

} // namespace kestrune
