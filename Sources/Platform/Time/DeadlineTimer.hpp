#pragma once

// A deadline on the continuous clock that the kernel keeps (a timerfd of CLOCK_BOOTTIME): its
// descriptor becomes readable once the armed instant has passed, counting any suspend in between.
// An executor that waits on it needs no periodic wake-ups of its own to notice a deadline that
// passed while the machine slept, so an idle process stays asleep.
//
// Not thread-safe: one owner arms and reads it.

#include "Platform/Time/Clock.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"

#include <optional>

namespace kestrune {

class DeadlineTimer {
public:
    // Throws std::system_error when the kernel gives no timer.
    DeadlineTimer();

    int descriptor() const { return descriptor_.get(); }
    // Replaces any earlier deadline; one already passed makes the descriptor readable at once.
    // The kernel is told only of a change: an executor arms its next deadline after every batch
    // of work, which is most often the one already armed.
    void arm(ContinuousClock::time_point deadline);
    void disarm();
    // Takes the expiry, so that the descriptor is no longer readable until the next one.
    void acknowledge();

private:
    UniqueDescriptor descriptor_;
    // What the kernel holds: none once disarmed or expired.
    std::optional<ContinuousClock::time_point> armed_;
};

} // namespace kestrune
