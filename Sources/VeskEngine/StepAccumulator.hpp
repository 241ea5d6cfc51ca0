#pragma once

#include "VeskRules/Knob/KnobFunction.hpp"

#include <optional>

namespace kestrune {

// Collects fractional knob steps into whole ones, so that a sensitivity of 0.25 still gives a step
// every fourth detent. A change of function or direction drops the carried fraction.
class StepAccumulator {
public:
    // One event never gives more: the surplus is dropped, not carried.
    static constexpr int maxWholeSteps = 8;

    // The whole steps to perform now, 0 to 8. `steps` is greater than 0.
    int wholeSteps(double steps, const KnobFunction& function, bool clockwise);

    double pending() const { return pending_; }

private:
    struct Movement {
        KnobFunction function;
        bool clockwise;
        bool operator==(const Movement&) const = default;
    };

    std::optional<Movement> movement_;
    double pending_ = 0;
};

} // namespace kestrune
