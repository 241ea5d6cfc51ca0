/*
 * Brings waits and command time limits into their allowed ranges.
 */
#include "VeskRules/Routines/RoutineLimits.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

double RoutineLimits::clampedWait(double seconds) {
    // NaN would pass through std::clamp, and infinity would become 300, not 0.
    if (!std::isfinite(seconds)) {
        return 0.0;
    }
    return std::clamp(seconds, 0.0, maxWaitSeconds);
}

std::int64_t RoutineLimits::clampedTimeout(std::int64_t seconds) {
    return std::clamp(seconds, minCommandTimeoutSeconds, maxCommandTimeoutSeconds);
}

} // namespace kestrune
