#include "Kestrune/QtExecutor.hpp"

#include <QThread>
#include <algorithm>

namespace kestrune {

namespace {

// Qt's timers measure monotonic time, which stops during suspend; waking at least this often lets a
// deadline that passed while the machine slept be noticed promptly.
constexpr std::chrono::nanoseconds longestWait = std::chrono::seconds{1};

} // namespace

QtExecutor::QtExecutor() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { drain(); });
}

QtExecutor::~QtExecutor() {
    timer_.stop();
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
        if (drainQueued_) {
            return;
        }
        drainQueued_ = true;
    }
    QMetaObject::invokeMethod(
        &context_, [this] { drain(); }, Qt::QueuedConnection);
}

void QtExecutor::drain() {
    {
        std::lock_guard lock(mutex_);
        drainQueued_ = false;
    }
    // Only what is due now: work that keeps posting more cannot keep the event loop from painting
    // and reading input, since what it posts waits for the next wake-up.
    const auto now = ContinuousClock::now();
    for (;;) {
        std::optional<TimerQueue::Entry> entry;
        {
            std::lock_guard lock(mutex_);
            entry = queue_.popDue(now);
        }
        if (!entry) {
            break;
        }
        if (!entry->timer || claimTimer(*entry->timer)) {
            entry->work();
        }
    }
    armTimer();
}

void QtExecutor::armTimer() {
    std::optional<TimerQueue::TimePoint> next;
    {
        std::lock_guard lock(mutex_);
        next = queue_.nextDeadline();
    }
    if (!next) {
        timer_.stop();
        return;
    }
    const auto wait = std::clamp<std::chrono::nanoseconds>(*next - ContinuousClock::now(),
                                                           std::chrono::nanoseconds::zero(), longestWait);
    // Rounded up: waking a little early would only re-arm for the remainder.
    timer_.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

} // namespace kestrune
