#pragma once

#include <cstddef>
#include <cstdint>

namespace kestrune {

// The bounds of the routine model. Reading a routine applies them; values built in memory are kept
// as they are until they are read back.
struct RoutineLimits {
    static constexpr std::size_t maxSteps = 50;
    static constexpr std::size_t maxURLs = 20; // per open-addresses step
    static constexpr double maxWaitSeconds = 300.0;
    static constexpr std::int64_t defaultCommandTimeoutSeconds = 120;
    static constexpr std::int64_t minCommandTimeoutSeconds = 1;
    static constexpr std::int64_t maxCommandTimeoutSeconds = 1800;
    static constexpr std::size_t maxNameLength = 60; // characters

    // Into 0 … 300 seconds; a value that is not finite is 0.
    static double clampedWait(double seconds);
    // Into 1 … 1800 seconds.
    static std::int64_t clampedTimeout(std::int64_t seconds);
};

} // namespace kestrune
