#pragma once

#include <chrono>

namespace kestrune {

struct KnobMode;

// How many steps one knob event counts for.
class KnobStepSizing {
public:
    using Timestamp = std::chrono::nanoseconds;

    virtual ~KnobStepSizing() = default;

    // The event's time and the mode in force; more than 0 for any valid mode.
    virtual double stepSize(Timestamp timestamp, const KnobMode& mode) = 0;
    // The next event is sized as if it were the first.
    virtual void reset() = 0;
};

} // namespace kestrune
