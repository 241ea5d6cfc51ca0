#pragma once

// The pending work of an executor that keeps its own queue: entries ordered by deadline, entries
// with equal deadlines in the order they were pushed. Plain posts are entries due "now", so one
// queue keeps both FIFO order and deadline order. Not thread-safe: the executor guards it.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Time/Clock.hpp"

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace kestrune {

class TimerQueue {
public:
    using TimePoint = ContinuousClock::time_point;

    struct Entry {
        TimePoint deadline;
        std::uint64_t sequence = 0;
        Executor::Work work;
        // None for plain posts; a timer's work runs only if the executor's claim on it succeeds.
        std::optional<TimerHandle> timer;
    };

    void push(TimePoint deadline, Executor::Work work, std::optional<TimerHandle> timer = std::nullopt);

    // The earliest entry due at or before `now`, removed from the queue.
    std::optional<Entry> popDue(TimePoint now);

    std::optional<TimePoint> nextDeadline() const;
    bool empty() const { return entries_.empty(); }
    // Entries that will still run: plain posts and timers not cancelled.
    std::size_t liveCount() const;

    // Destroys every entry. `guard` (the executor's lock) is held only while taking them out: the
    // work's destructors run unlocked, and whatever they post in turn is dropped too.
    void dropAll(std::mutex& guard);

private:
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.deadline != b.deadline ? a.deadline > b.deadline : a.sequence > b.sequence;
        }
    };

    // A heap over a vector we own, so that entries (which hold move-only work) can be moved out.
    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
};

} // namespace kestrune
