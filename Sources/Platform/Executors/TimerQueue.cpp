/*
 * Keeps pending entries in a binary heap whose front is the one due first. The sequence number
 * given at push breaks ties between equal deadlines, and popDue hands out at most one entry per
 * call.
 */
#include "Platform/Executors/TimerQueue.hpp"

#include <algorithm>
#include <utility>

namespace kestrune {

void TimerQueue::push(TimePoint deadline, Executor::Work work, std::optional<TimerHandle> timer) {
    entries_.push_back(Entry{deadline, nextSequence_++, std::move(work), std::move(timer)});
    // Standard heaps put the greatest element in front, so comparing with Later brings the
    // earliest deadline there.
    std::push_heap(entries_.begin(), entries_.end(), Later{});
}

std::optional<TimerQueue::Entry> TimerQueue::popDue(TimePoint now) {
    if (entries_.empty() || entries_.front().deadline > now) {
        return std::nullopt;
    }
    std::pop_heap(entries_.begin(), entries_.end(), Later{});
    Entry entry = std::move(entries_.back());
    entries_.pop_back();
    return entry;
}

std::optional<TimerQueue::TimePoint> TimerQueue::nextDeadline() const {
    if (entries_.empty()) {
        return std::nullopt;
    }
    return entries_.front().deadline;
}

std::size_t TimerQueue::liveCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        entries_, [](const Entry& entry) { return !entry.timer || entry.timer->isActive(); }));
}

// The caller must not already hold `guard`: it is locked anew each round, until a round finds
// nothing left.
void TimerQueue::dropAll(std::mutex& guard) {
    for (;;) {
        std::vector<Entry> dropped;
        {
            std::lock_guard lock(guard);
            dropped = std::exchange(entries_, {});
        }
        if (dropped.empty()) {
            return;
        }
    }
}

} // namespace kestrune
