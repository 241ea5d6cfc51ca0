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
//
// An executor whose work comes now and then may let its thread end while it has nothing to do: once
// `endsAfterIdle` passed with no work and no timer pending, the thread ends, and the next post starts
// another. A thread waiting for nothing still costs its stack and its share of the heap. `setUp`
// runs first on every thread the executor starts, for what a thread keeps of its own (its nice
// value, say).

#include "Platform/Executors/Executor.hpp"
#include "Platform/Executors/TimerQueue.hpp"
#include "Platform/Time/DeadlineTimer.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace kestrune {

class SerialExecutor final : public Executor {
public:
    // How the worker thread lives; by default it stays until the shutdown.
    struct Worker {
        std::optional<std::chrono::milliseconds> endsAfterIdle = std::nullopt;
        std::function<void()> setUp = nullptr;
    };

    SerialExecutor();
    explicit SerialExecutor(Worker worker);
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
    // Until a post, a stop or the next deadline, with no wake-up in between, or until `idle` passed;
    // false when it did with nothing to do.
    bool waitForWork(std::optional<std::chrono::milliseconds> idle);

    mutable std::mutex mutex_;
    TimerQueue queue_;
    // Readable after a post or a stop request.
    UniqueDescriptor wake_;
    // The worker's own; armed for the earliest deadline while it waits.
    DeadlineTimer deadline_;
    const Worker life_;
    bool stopped_ = false;
    // Set under the lock by a worker that ended for want of work; the next post joins it.
    bool workerEnded_ = false;
    // Last, so that it stops before what it uses goes; set under the lock by the first post, and by
    // the first after the last worker ended.
    std::jthread worker_;
};

} // namespace kestrune
