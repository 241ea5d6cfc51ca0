#pragma once

// An executor with one worker thread of its own: posted work and due timers run there, one at a
// time, in deadline order (FIFO for equal deadlines). The thread starts with the first work posted:
// an executor that is never given any costs no thread. Deadlines are instants of the continuous
// clock, so a timer whose deadline passed during a suspend runs soon after the machine wakes.
//
// Work that throws is logged and the worker goes on with the next item: one faulty piece of work
// must not end the process.
//
// Shutting down (and destruction, which shuts down) stops the worker: the item running finishes,
// pending work and timers are dropped (never run), work posted afterwards is dropped too, and the
// call returns without waiting for any deadline. Work must not shut down or destroy the executor
// it runs on.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Executors/TimerQueue.hpp"
#include "Platform/Time/DeadlineTimer.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"

#include <mutex>
#include <stop_token>
#include <thread>

namespace kestrune {

class SerialExecutor final : public Executor {
public:
    SerialExecutor();
    ~SerialExecutor() override;

    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    void post(Work work) override;
    TimerHandle postAfter(std::chrono::nanoseconds delay, Work work) override;

    // True on the worker thread: lets code check that it runs where it should.
    bool isCurrent() const;

    // Stops the worker for good, as described above. Calling it again does nothing.
    void shutDown();

private:
    void run(std::stop_token stop);
    // Under the lock, with work queued.
    void startWorker();
    void wakeUp();
    // Until a post, a stop or the next deadline, with no wake-up in between.
    void waitForWork();

    mutable std::mutex mutex_;
    TimerQueue queue_;
    // Readable after a post or a stop request.
    UniqueDescriptor wake_;
    // The worker's own; armed for the earliest deadline while it waits.
    DeadlineTimer deadline_;
    bool stopped_ = false;
    // Last, so that it stops before what it uses goes; set under the lock, once, by the first post.
    std::jthread worker_;
};

} // namespace kestrune
