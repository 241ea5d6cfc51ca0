/*
 * Reads the suspend-counting kernel clock and the calendar clock for `SystemClock`, and moves the
 * two stored times of `ManualClock` by one shared amount.
 */
#include "Platform/Time/Clock.hpp"

#include <time.h>

namespace kestrune {

ContinuousClock::time_point ContinuousClock::now() noexcept {
    timespec spec{};
    // CLOCK_BOOTTIME cannot fail with a valid address on any kernel this program runs on.
    clock_gettime(CLOCK_BOOTTIME, &spec);
    return time_point{std::chrono::seconds{spec.tv_sec} + std::chrono::nanoseconds{spec.tv_nsec}};
}

ContinuousClock::time_point SystemClock::now() const {
    return ContinuousClock::now();
}

std::chrono::system_clock::time_point SystemClock::wallNow() const {
    return std::chrono::system_clock::now();
}

ManualClock::ManualClock(ContinuousClock::time_point now, std::chrono::system_clock::time_point wallNow)
    : now_(now)
    , wallNow_(wallNow) {}

void ManualClock::advance(std::chrono::nanoseconds duration) {
    now_ += duration;
    // The system clock's tick may be coarser than a nanosecond, and the cast then drops the
    // remainder: with microsecond ticks, 1,500 ns moves wall time by 1 µs.
    wallNow_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(duration);
}

} // namespace kestrune
