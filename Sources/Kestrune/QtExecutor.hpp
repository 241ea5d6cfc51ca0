#pragma once

// The GUI thread's executor: posted work and due timers run on the thread that owns the Qt event
// loop, one item at a time, in deadline order (FIFO for equal deadlines). Deadlines are instants of
// the continuous clock, as for `SerialExecutor`; a precise Qt timer wakes the loop for the next one.
//
// Thread-safe: any thread may post. Destruction (on the GUI thread) drops pending work and timers
// without running them. Work must not destroy the executor it runs on.

#include "Platform/Executor.hpp"
#include "Platform/TimerQueue.hpp"

#include <QObject>
#include <QTimer>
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

private:
    void push(std::chrono::nanoseconds delay, Work work, std::optional<TimerHandle> timer);
    void drain();
    void armTimer();

    std::mutex mutex_;
    TimerQueue queue_;
    bool drainQueued_ = false;
    // Receives the queued wake-ups: once it is gone, wake-ups still in Qt's queue are dropped.
    QObject context_;
    QTimer timer_;
};

} // namespace kestrune
