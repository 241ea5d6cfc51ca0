#pragma once

// Time as the program sees it. `now()` reads a continuous monotonic clock that keeps counting while
// the machine is suspended, so that "how long ago" survives a sleep; `wallNow()` is the calendar
// time, which the user or the network may move at any moment. Code that depends on time takes a
// `Clock&` (or the time itself), so tests drive it with `ManualClock` or a `ManualExecutor`.

#include <chrono>
#include <cstdint>

namespace kestrune {

// CLOCK_BOOTTIME as a std::chrono clock: monotonic, and it counts during suspend.
struct ContinuousClock {
    using rep = std::int64_t;
    using period = std::nano;
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ContinuousClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept;
};

class Clock {
public:
    virtual ~Clock() = default;

    virtual ContinuousClock::time_point now() const = 0;
    virtual std::chrono::system_clock::time_point wallNow() const = 0;
};

// The machine's clocks.
class SystemClock final : public Clock {
public:
    ContinuousClock::time_point now() const override;
    std::chrono::system_clock::time_point wallNow() const override;
};

// A clock that moves only when told. Both times start at their epochs unless given; `advance`
// moves both, the setters move one alone (a wall-clock change that monotonic time does not see).
// Not thread-safe: a test sets it from the thread that reads it.
class ManualClock final : public Clock {
public:
    ManualClock() = default;
    ManualClock(ContinuousClock::time_point now, std::chrono::system_clock::time_point wallNow);

    ContinuousClock::time_point now() const override { return now_; }
    std::chrono::system_clock::time_point wallNow() const override { return wallNow_; }

    void advance(std::chrono::nanoseconds duration);
    void setNow(ContinuousClock::time_point now) { now_ = now; }
    void setWallNow(std::chrono::system_clock::time_point wallNow) { wallNow_ = wallNow; }

private:
    ContinuousClock::time_point now_{};
    std::chrono::system_clock::time_point wallNow_{};
};

} // namespace kestrune
