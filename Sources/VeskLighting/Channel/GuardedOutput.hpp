#pragma once

// Runs one blocking send on the channel's output queue behind a watchdog. A send that neither
// succeeds nor fails within the time limit is answered with `sendTimedOut`, and from then on the
// guard sends nothing more: the queue may still be stuck behind the blocked call. The watchdog
// starts before the work is queued, so the limit covers the wait in the queue too; whichever of
// the work and the watchdog answers first is the only answer.

#include "Platform/Executors/Executor.hpp"
#include "VeskLighting/Failures/LightingTransportError.hpp"

#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>

namespace kestrune {

class GuardedOutput : public std::enable_shared_from_this<GuardedOutput> {
public:
    using Outcome = std::expected<void, LightingTransportError>;
    using Work = std::move_only_function<Outcome()>;
    using Answer = std::move_only_function<void(Outcome)>;

    // Both executors must outlive the guard's work.
    static std::shared_ptr<GuardedOutput> create(Executor& queue, Executor& timers,
                                                 std::chrono::nanoseconds timeout);

    // Answers exactly once: the work's outcome, `sendTimedOut`, or at once `unusableAfterTimeout`
    // once an earlier run timed out (nothing is queued then).
    void run(Work work, Answer answer);
    // The same, waiting on the calling thread (never one of the two executors).
    Outcome run(Work work);

    bool isUnusable() const;

private:
    GuardedOutput(Executor& queue, Executor& timers, std::chrono::nanoseconds timeout)
        : queue_(queue)
        , timers_(timers)
        , timeout_(timeout) {}

    void markUnusable();

    Executor& queue_;
    Executor& timers_;
    std::chrono::nanoseconds timeout_;
    mutable std::mutex mutex_;
    bool isUnusable_ = false;
};

} // namespace kestrune
