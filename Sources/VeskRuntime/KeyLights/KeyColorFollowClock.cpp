/*
 * Passes calendar reads on to the given clock and timers to the main loop; it keeps only
 * references, so both must outlive this object.
 */
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"

#include "Platform/Time/Clock.hpp"

namespace kestrune {

SystemKeyColorFollowClock::SystemKeyColorFollowClock(Executor& mainLoop, const Clock& clock)
    : mainLoop_(mainLoop)
    , clock_(clock) {}

KeyColorFollowClock::Time SystemKeyColorFollowClock::now() const {
    return clock_.wallNow();
}

TimerHandle SystemKeyColorFollowClock::sleep(std::chrono::nanoseconds duration, Executor::Work resume) {
    return mainLoop_.postAfter(duration, std::move(resume));
}

} // namespace kestrune
