#pragma once

// The GUI thread's executor: posted work and due timers run on the thread that owns the Qt event
// loop, one item at a time, in deadline order (FIFO for equal deadlines). Deadlines are instants of
// the continuous clock, as for `SerialExecutor`; a kernel timer on that clock wakes the loop for the
// next one, and only then, so an idle loop sleeps however far away its next deadline is.
//
// It also keeps how late the work it ran came at most: how long the loop left due work waiting,
// because other work or a wait on another process held it.
//
// Thread-safe: any thread may post. Destruction (on the GUI thread) drops pending work and timers
// without running them. Work must not destroy the executor it runs on.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Executors/TimerQueue.hpp"
#include "Platform/Time/DeadlineTimer.hpp"

#include <QObject>
#include <QSocketNotifier>
#include <chrono>
#include <mutex>

namespace kestrune {

class QtExecutor final : public Executor {
public:
    // Lives on the calling thread, which must be the one running the Qt event loop.
    QtExecutor();
    ~QtExecutor() override;

    QtExecutor(const QtExecutor&) = delete;
    QtExecutor& operator=(const QtExecutor&) = delete;

    void post(Work work) override;
    TimerHandle postAfter(std::chrono::nanoseconds delay, Work work) override;

    bool isCurrent() const;

    // The most that an item ran after its due time so far; read on the GUI thread.
    std::chrono::milliseconds longestDelay() const { return longestDelay_; }
    // Starts counting afresh, for a measure of what comes after: work that fell due before now
    // no longer counts, even when it runs later (what start-up queued, say).
    void forgetDelays();

private:
    void push(std::chrono::nanoseconds delay, Work work, std::optional<TimerHandle> timer);
    void drain();
    void armTimer();

    std::mutex mutex_;
    TimerQueue queue_;
    bool drainQueued_ = false;
    // Receives the queued wake-ups: once it is gone, wake-ups still in Qt's queue are dropped.
    QObject context_;
    DeadlineTimer deadline_;
    QSocketNotifier deadlineNotifier_;
    std::chrono::milliseconds longestDelay_{0};
    // Work due before this is not counted.
    ContinuousClock::time_point countedFrom_{};
};

} // namespace kestrune
