/*
 * Measures time as the distance from the clock reading taken at construction, and turns each wait
 * into a one-shot timer on the executor.
 */
#include "VeskLighting/Control/LightingControllerClock.hpp"

#include <memory>

namespace kestrune {

SystemLightingClock::SystemLightingClock(Executor& executor, const Clock& clock)
    : executor_(executor)
    , clock_(clock)
    , origin_(clock.now()) {}

const Clock& SystemLightingClock::systemClock() {
    static const SystemClock clock;
    return clock;
}

LightingControllerClock::Duration SystemLightingClock::now() const {
    return clock_.now() - origin_;
}

TimerHandle SystemLightingClock::sleep(Duration duration, Wake wake) {
    // A timer that fires passes success; this clock hands `wake` no failure.
    return executor_.postAfter(duration, [wake = std::move(wake)]() mutable { wake({}); });
}

} // namespace kestrune
