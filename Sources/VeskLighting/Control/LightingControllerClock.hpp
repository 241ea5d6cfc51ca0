#pragma once

// The lighting controller's time: durations since the clock's origin, read from a monotonic clock
// that keeps counting while the machine sleeps, and waits that end on the controller's executor.
// Every time the controller keeps (the last write's end, settle deadlines, the write budget's
// entries, cache stamps) is a reading of `now()`.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Time/Clock.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"

#include <chrono>
#include <expected>
#include <functional>

namespace kestrune {

class LightingControllerClock {
public:
    using Duration = std::chrono::nanoseconds;
    // Runs on the controller's executor when the wait is over, or with the clock's failure.
    using Wake = std::move_only_function<void(std::expected<void, LightingFailure>)>;

    virtual ~LightingControllerClock() = default;

    virtual Duration now() const = 0;
    // Waits `duration` (none when it is not positive). Once the handle is cancelled, `wake` is not
    // called.
    virtual TimerHandle sleep(Duration duration, Wake wake) = 0;
};

// The application's clock: the continuous clock from the moment it was made, with waits on the
// controller's executor, whose timers run on the same continuous clock with no tolerance.
class SystemLightingClock final : public LightingControllerClock {
public:
    // `executor` (the controller's) and `clock` must outlive this one.
    explicit SystemLightingClock(Executor& executor, const Clock& clock = systemClock());

    Duration now() const override;
    TimerHandle sleep(Duration duration, Wake wake) override;

private:
    static const Clock& systemClock();

    Executor& executor_;
    const Clock& clock_;
    ContinuousClock::time_point origin_;
};

} // namespace kestrune
