#pragma once

// An executor on virtual time, for tests. Nothing runs until the test says so: `runUntilIdle()`
// runs what is due now, `advance(d)` moves time forward and runs what falls due on the way, each
// item at its own deadline. Work those items post runs too when it is due within the span,
// including timers posted for the current instant (so work that keeps posting itself never lets
// `runUntilIdle()` return, as it would keep a real loop busy).
//
// `clock()` is a `Clock` on the same virtual time, for code under test that reads the time: its
// `now()` is the executor's `now()`, and its wall time moves with it (or jumps by `setWallNow`).
//
// `post` and `postAfter` are thread-safe; `advance`, `runUntilIdle` and the time setters belong to
// the test's thread.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Executors/TimerQueue.hpp"
#include "Platform/Time/Clock.hpp"

#include <chrono>
#include <cstddef>
#include <mutex>

namespace kestrune {

class ManualExecutor final : public Executor {
public:
    explicit ManualExecutor(ContinuousClock::time_point start = {},
                            std::chrono::system_clock::time_point wallStart = {});
    ~ManualExecutor() override;

    ManualExecutor(const ManualExecutor&) = delete;
    ManualExecutor& operator=(const ManualExecutor&) = delete;

    void post(Work work) override;
    TimerHandle postAfter(std::chrono::nanoseconds delay, Work work) override;

    // Both return how many items ran (cancelled timers are not counted).
    std::size_t runUntilIdle();
    std::size_t advance(std::chrono::nanoseconds duration);

    ContinuousClock::time_point now() const;
    const Clock& clock() const { return clock_; }
    // Moves the wall time alone, as when the user changes the calendar clock.
    void setWallNow(std::chrono::system_clock::time_point wallNow);

    // Items that would still run: plain posts and timers neither fired nor cancelled.
    std::size_t pendingCount() const;

private:
    class VirtualClock final : public Clock {
    public:
        explicit VirtualClock(const ManualExecutor& executor)
            : executor_(executor) {}
        ContinuousClock::time_point now() const override;
        std::chrono::system_clock::time_point wallNow() const override;

    private:
        const ManualExecutor& executor_;
    };

    std::size_t runDueUntil(ContinuousClock::time_point limit);

    mutable std::mutex mutex_;
    TimerQueue queue_;
    ContinuousClock::time_point now_;
    // Wall time = now_ + wallOffset_.
    std::chrono::system_clock::duration wallOffset_;
    VirtualClock clock_{*this};
};

} // namespace kestrune
