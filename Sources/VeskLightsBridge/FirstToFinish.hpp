#pragma once

// Waits for whichever ends first: some work, or a time-out. Used at quit, when lighting writes still
// in flight may take the time they need but the process must not hang on them.

#include <chrono>
#include <functional>
#include <stop_token>

namespace kestrune {

enum class FinishOutcome { settled, timedOut };

struct FirstToFinish {
    // Starts the work and calls `done` once when it ended, from any thread.
    using Work = std::move_only_function<void(std::move_only_function<void()> done)>;
    // Waits for the duration, or less once the stop is requested; called on a thread of its own.
    using Sleep = std::function<void(std::chrono::nanoseconds, std::stop_token)>;

    // Sleeps on the continuous clock; a requested stop ends the sleep early.
    static Sleep systemSleep();

    // Blocks the calling thread until the work ended (`settled`) or the sleep did (`timedOut`). The
    // sleep is stopped as soon as the answer is known; the work never is, and may still end later.
    static FinishOutcome run(Work work, std::chrono::nanoseconds timeout, Sleep sleep = systemSleep());
};

} // namespace kestrune
