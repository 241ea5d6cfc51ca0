/*
 * Adds an event's steps to the carried fraction and releases the whole part: 0.6 carried plus 0.75
 * gives 1 step and carries 0.35.
 */
#include "VeskEngine/StepAccumulator.hpp"

#include <cmath>

namespace kestrune {

namespace {

// Ten additions of 0.1 make one whole step, not 0.9999999999999999 of one.
constexpr double tolerance = 1e-9;

} // namespace

int StepAccumulator::wholeSteps(double steps, const KnobFunction& function, bool clockwise) {
    Movement movement{function, clockwise};
    const double start = movement_ == movement ? pending_ : 0;
    movement_ = std::move(movement);
    const double total = start + steps;
    const double whole = std::floor(total + tolerance);
    if (whole > maxWholeSteps) {
        pending_ = 0;
        return maxWholeSteps;
    }
    // The tolerance can round up past the total, as with 0.9999999999999999, and the carry must
    // not fall below 0.
    pending_ = std::max(total - whole, 0.0);
    return static_cast<int>(whole);
}

} // namespace kestrune
