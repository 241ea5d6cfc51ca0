/*
 * Keeps posts and timers in one queue of deadlines and runs them on the thread that calls
 * `runUntilIdle` or `advance`. Both go through `runDueUntil`, which takes entries out one by one
 * and moves `now_` along. One mutex guards the queue, the time and the wall offset.
 */
#include "Platform/Executors/ManualExecutor.hpp"

#include <algorithm>

namespace kestrune {

ManualExecutor::ManualExecutor(ContinuousClock::time_point start,
                               std::chrono::system_clock::time_point wallStart)
    : now_(start)
    , wallOffset_(wallStart.time_since_epoch() -
                  std::chrono::duration_cast<std::chrono::system_clock::duration>(start.time_since_epoch())) {
}

ManualExecutor::~ManualExecutor() {
    queue_.dropAll(mutex_);
}

void ManualExecutor::post(Work work) {
    std::lock_guard lock(mutex_);
    queue_.push(now_, std::move(work));
}

TimerHandle ManualExecutor::postAfter(std::chrono::nanoseconds delay, Work work) {
    TimerHandle timer = makeTimer();
    std::lock_guard lock(mutex_);
    queue_.push(now_ + std::max(delay, std::chrono::nanoseconds::zero()), std::move(work), timer);
    return timer;
}

std::size_t ManualExecutor::runUntilIdle() {
    return runDueUntil(now());
}

std::size_t ManualExecutor::advance(std::chrono::nanoseconds duration) {
    return runDueUntil(now() + std::max(duration, std::chrono::nanoseconds::zero()));
}

std::size_t ManualExecutor::runDueUntil(ContinuousClock::time_point limit) {
    std::size_t ran = 0;
    // From time 0, `advance` by 10 with timers at 4 and 12 runs the first at 4, then sets `now_`
    // to 10 and leaves the second queued.
    for (;;) {
        std::optional<TimerQueue::Entry> entry;
        {
            // The lock ends with this block, so the work can post or read the clock without
            // deadlocking.
            std::lock_guard lock(mutex_);
            entry = queue_.popDue(limit);
            // Each item runs at its own deadline, so the work sees the time it was scheduled for.
            now_ = std::max(now_, entry ? entry->deadline : limit);
        }
        if (!entry) {
            return ran;
        }
        // A plain post has no timer to claim; a cancelled timer fails the claim and is not run.
        if (!entry->timer || claimTimer(*entry->timer)) {
            entry->work();
            ++ran;
        }
    }
}

ContinuousClock::time_point ManualExecutor::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void ManualExecutor::setWallNow(std::chrono::system_clock::time_point wallNow) {
    std::lock_guard lock(mutex_);
    // Only the offset changes, so timer deadlines stay put.
    wallOffset_ = wallNow.time_since_epoch() -
                  std::chrono::duration_cast<std::chrono::system_clock::duration>(now_.time_since_epoch());
}

std::size_t ManualExecutor::pendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.liveCount();
}

ContinuousClock::time_point ManualExecutor::VirtualClock::now() const {
    return executor_.now();
}

std::chrono::system_clock::time_point ManualExecutor::VirtualClock::wallNow() const {
    // One lock covers both the time and the offset; calling `now()` under it would lock the mutex
    // twice.
    std::lock_guard lock(executor_.mutex_);
    return std::chrono::system_clock::time_point{
        std::chrono::duration_cast<std::chrono::system_clock::duration>(executor_.now_.time_since_epoch()) +
        executor_.wallOffset_};
}

} // namespace kestrune
