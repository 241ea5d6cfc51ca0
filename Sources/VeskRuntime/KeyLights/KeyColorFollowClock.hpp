#pragma once

// The clock shared by the key-colour writers of the running application: the per-app follower, the
// key-light scheduler, the key-colour write scheduler and the window's own reading of the time. `now()` is
// the calendar time that the colour rules and the keyboard's last input are expressed in; `sleep` resumes
// work on the main loop once a duration has passed.

#include "Platform/Executors/Executor.hpp"

#include <chrono>

namespace kestrune {

class Clock;

class KeyColorFollowClock {
public:
    using Time = std::chrono::system_clock::time_point;

    virtual ~KeyColorFollowClock() = default;

    virtual Time now() const = 0;
    // Runs `resume` on the main loop once `duration` has passed; cancelling the handle first means it
    // never runs.
    virtual TimerHandle sleep(std::chrono::nanoseconds duration, Executor::Work resume) = 0;
};

// The live clock: the calendar time of `clock`, and the main loop's timers, whose deadlines keep
// counting while the machine is suspended. Tests pass a `ManualExecutor` and its clock.
class SystemKeyColorFollowClock final : public KeyColorFollowClock {
public:
    SystemKeyColorFollowClock(Executor& mainLoop, const Clock& clock);

    Time now() const override;
    TimerHandle sleep(std::chrono::nanoseconds duration, Executor::Work resume) override;

private:
    Executor& mainLoop_;
    const Clock& clock_;
};

} // namespace kestrune
