#pragma once

// Where work runs. An `Executor` runs posted work one item at a time, in order; the main loop, each
// actor and each test reach their context through one. Implementations: `ManualExecutor` (virtual
// time, for tests), `SerialExecutor` (one worker thread) and the GUI thread's own.

#include <chrono>
#include <functional>
#include <memory>

namespace kestrune {

namespace executor_detail {
struct TimerState;
}

// A pending `postAfter` timer. Copies refer to the same timer. `cancel()` may be called any number
// of times, from any thread, before or after the timer fired: once it returns, the work will not
// start (work already running finishes). A default-constructed handle refers to no timer.
class TimerHandle {
public:
    TimerHandle() = default;

    void cancel() const;
    // True while the timer has neither fired nor been cancelled.
    bool isActive() const;

private:
    friend class Executor;
    explicit TimerHandle(std::shared_ptr<executor_detail::TimerState> state);

    std::shared_ptr<executor_detail::TimerState> state_;
};

class Executor {
public:
    using Work = std::move_only_function<void()>;

    virtual ~Executor() = default;

    // Thread-safe. Work runs in the order it was posted.
    virtual void post(Work work) = 0;

    // Thread-safe. Runs `work` once `delay` has passed (a negative delay counts as zero); timers with
    // equal deadlines run in the order they were posted.
    virtual TimerHandle postAfter(std::chrono::nanoseconds delay, Work work) = 0;

protected:
    // For implementations: a new active timer, and the claim that lets its work start. The claim
    // succeeds once for an active timer (which is then fired), never for a cancelled one.
    static TimerHandle makeTimer();
    static bool claimTimer(const TimerHandle& timer);
};

} // namespace kestrune
