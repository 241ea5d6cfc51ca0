/*
 * Keeps posted and delayed work in one mutex-guarded queue, each item with a deadline; a plain
 * post is due at once. A push queues a drain on the GUI thread unless one is pending, and the
 * deadline timer's descriptor starts one when it fires. Each drain runs what is due, then arms the
 * timer for the earliest deadline left.
 */
#include "Kestrune/QtExecutor.hpp"

#include <QThread>
#include <algorithm>

namespace kestrune {

QtExecutor::QtExecutor()
    : deadlineNotifier_(deadline_.descriptor(), QSocketNotifier::Read) {
    QObject::connect(&deadlineNotifier_, &QSocketNotifier::activated, &context_, [this] {
        deadline_.acknowledge();
        drain();
    });
}

QtExecutor::~QtExecutor() {
    deadlineNotifier_.setEnabled(false);
    queue_.dropAll(mutex_);
}

void QtExecutor::post(Work work) {
    push(std::chrono::nanoseconds::zero(), std::move(work), std::nullopt);
}

TimerHandle QtExecutor::postAfter(std::chrono::nanoseconds delay, Work work) {
    TimerHandle timer = makeTimer();
    push(std::max(delay, std::chrono::nanoseconds::zero()), std::move(work), timer);
    return timer;
}

bool QtExecutor::isCurrent() const {
    return QThread::currentThread() == context_.thread();
}

void QtExecutor::push(std::chrono::nanoseconds delay, Work work, std::optional<TimerHandle> timer) {
    {
        std::lock_guard lock(mutex_);
        // Read under the lock, so that deadlines never go backwards against posting order.
        queue_.push(ContinuousClock::now() + delay, std::move(work), std::move(timer));
        // The drain already queued will run this item or arm the timer for it.
        if (drainQueued_) {
            return;
        }
        drainQueued_ = true;
    }
    QMetaObject::invokeMethod(&context_, [this] { drain(); }, Qt::QueuedConnection);
}

void QtExecutor::drain() {
    {
        std::lock_guard lock(mutex_);
        // Cleared before the queue is read, so that a push made while work runs queues a new
        // drain.
        drainQueued_ = false;
    }
    // Only what is due now: work that keeps posting more cannot keep the event loop from painting
    // and reading input, since what it posts waits for the next wake-up.
    const auto now = ContinuousClock::now();
    for (;;) {
        std::optional<TimerQueue::Entry> entry;
        {
            // Held only for the pop: work may post, and push takes the same mutex.
            std::lock_guard lock(mutex_);
            entry = queue_.popDue(now);
        }
        if (!entry) {
            break;
        }
        if (!entry->timer || claimTimer(*entry->timer)) {
            // Work due at 10 ms that starts at 25 ms is 15 ms late; had counting begun at 12 ms,
            // it would be left out.
            if (entry->deadline >= countedFrom_) {
                const auto delay = ContinuousClock::now() - entry->deadline;
                longestDelay_ =
                    std::max(longestDelay_, std::chrono::duration_cast<std::chrono::milliseconds>(delay));
            }
            entry->work();
        }
    }
    armTimer();
}

void QtExecutor::forgetDelays() {
    longestDelay_ = {};
    countedFrom_ = ContinuousClock::now();
}

void QtExecutor::armTimer() {
    std::optional<TimerQueue::TimePoint> next;
    {
        std::lock_guard lock(mutex_);
        next = queue_.nextDeadline();
    }
    if (next) {
        deadline_.arm(*next);
    } else {
        deadline_.disarm();
    }
}

} // namespace kestrune
