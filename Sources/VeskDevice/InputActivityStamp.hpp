#pragma once

#include <chrono>
#include <optional>

namespace kestrune {

// When a watched keyboard last showed activity (input or an arrival).
struct InputActivityStamp {
    std::optional<std::chrono::system_clock::time_point> lastAt;

    // The latest call wins, whatever time it gives.
    InputActivityStamp noting(std::chrono::system_clock::time_point at) const { return {at}; }

    bool operator==(const InputActivityStamp&) const = default;
};

} // namespace kestrune
