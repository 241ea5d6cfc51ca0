#pragma once

#include "VeskRules/Knob/KnobMode.hpp"
#include "VeskRules/Knob/KnobStepSizing.hpp"

#include <chrono>
#include <optional>

namespace kestrune {

// How many steps one detent counts for: the mode's sensitivity, multiplied by up to four when the
// detents come fast. The engine resets it whenever direction, mode or function change.
class KnobAccelerator final : public KnobStepSizing {
public:
    static constexpr std::chrono::milliseconds slowInterval{120};  // this gap or more: no acceleration
    static constexpr std::chrono::milliseconds fastInterval{15};   // this gap or less: full acceleration
    static constexpr std::chrono::milliseconds pauseInterval{300}; // a longer gap is a pause
    static constexpr double maxMultiplier = 4.0;

    // Records `timestamp` as the previous detent, whatever the mode.
    double stepSize(Timestamp timestamp, const KnobMode& mode) override;
    void reset() override { lastTimestamp_.reset(); }

    std::optional<Timestamp> lastTimestamp() const { return lastTimestamp_; }

private:
    std::optional<Timestamp> lastTimestamp_;
};

} // namespace kestrune
