#include "VeskRules/Knob/KnobAccelerator.hpp"

#include <algorithm>
#include <utility>

namespace kestrune {

double KnobAccelerator::stepSize(double timestamp, const KnobMode& mode) {
    const std::optional<double> previous = std::exchange(lastTimestamp_, timestamp);
    const double base = mode.sensitivity;
    if (!mode.accelerates || !previous) {
        return base;
    }
    const double gap = timestamp - *previous;
    if (!(gap >= 0 && gap <= pauseInterval)) { // also refuses a gap that is not a number
        return base;
    }
    const double closeness = (slowInterval - gap) / (slowInterval - fastInterval);
    if (closeness <= 0) {
        return base;
    }
    return base * (1 + (maxMultiplier - 1) * std::min(closeness, 1.0));
}

} // namespace kestrune
