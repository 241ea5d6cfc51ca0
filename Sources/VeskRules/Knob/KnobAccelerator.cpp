/*
 * Scales a mode's sensitivity by how soon one detent follows the last, whose time it keeps between
 * calls.
 */
#include "VeskRules/Knob/KnobAccelerator.hpp"

#include <algorithm>
#include <utility>

namespace kestrune {

double KnobAccelerator::stepSize(Timestamp timestamp, const KnobMode& mode) {
    const std::optional<Timestamp> previous = std::exchange(lastTimestamp_, timestamp);
    const double base = mode.sensitivity;
    if (!mode.accelerates || !previous) {
        return base;
    }
    const Timestamp gap = timestamp - *previous;
    if (gap < Timestamp::zero() || gap > pauseInterval) {
        return base;
    }
    using Seconds = std::chrono::duration<double>;
    // A gap of 50 ms gives 70 / 105, about 0.67, so the base is tripled; 120 ms gives 0.
    const double closeness = Seconds(slowInterval - gap) / Seconds(slowInterval - fastInterval);
    if (closeness <= 0) {
        return base;
    }
    return base * (1 + (maxMultiplier - 1) * std::min(closeness, 1.0));
}

} // namespace kestrune
