#pragma once

#include "VeskRules/Knob/KnobMode.hpp"

#include <optional>

namespace kestrune {

// How many steps one detent counts for: the mode's sensitivity, multiplied by up to four when the
// detents come fast. The engine resets it whenever direction, mode or function change.
class KnobAccelerator {
public:
    static constexpr double slowInterval = 0.12;  // this gap or more: no acceleration
    static constexpr double fastInterval = 0.015; // this gap or less: full acceleration
    static constexpr double pauseInterval = 0.3;  // a longer gap is a pause
    static constexpr double maxMultiplier = 4.0;

    // Records `timestamp` (seconds) as the previous detent, whatever the mode.
    double stepSize(double timestamp, const KnobMode& mode);
    void reset() { lastTimestamp_.reset(); }

    std::optional<double> lastTimestamp() const { return lastTimestamp_; }

private:
    std::optional<double> lastTimestamp_;
};

} // namespace kestrune
