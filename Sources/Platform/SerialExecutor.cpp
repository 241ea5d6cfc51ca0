#include "Platform/SerialExecutor.hpp"

#include "Platform/Log.hpp"

#include <algorithm>
#include <exception>
#include <spdlog/logger.h>

namespace kestrune {

namespace {

// A wait on the condition variable measures monotonic time, which stops during suspend; waking at
// least this often lets a deadline that passed while the machine slept be noticed promptly.
constexpr std::chrono::nanoseconds longestWait = std::chrono::seconds{1};

// Runs one item; what it throws is logged, never let out to end the process.
void runGuarded(Executor::Work& work) {
    try {
        work();
    } catch (const std::exception& error) {
        logger(LogCategory::executor).error("posted work failed: {}", error.what());
    } catch (...) {
        logger(LogCategory::executor).error("posted work failed with an exception of unknown type");
    }
}

} // namespace

SerialExecutor::SerialExecutor()
    : worker_([this](std::stop_token stop) { run(stop); }) {}

SerialExecutor::~SerialExecutor() {
    shutDown();
}

void SerialExecutor::shutDown() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    worker_.request_stop();
    if (worker_.joinable()) {
        worker_.join();
    }
    queue_.dropAll(mutex_);
}

void SerialExecutor::post(Work work) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            return;
        }
        // Taken under the lock, so that deadlines never go backwards against posting order.
        queue_.push(ContinuousClock::now(), std::move(work));
    }
    wake_.notify_one();
}

TimerHandle SerialExecutor::postAfter(std::chrono::nanoseconds delay, Work work) {
    TimerHandle timer = makeTimer();
    {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            return timer;
        }
        queue_.push(ContinuousClock::now() + std::max(delay, std::chrono::nanoseconds::zero()),
                    std::move(work), timer);
    }
    wake_.notify_one();
    return timer;
}

bool SerialExecutor::isCurrent() const {
    return std::this_thread::get_id() == worker_.get_id();
}

void SerialExecutor::run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        std::optional<TimerQueue::Entry> entry;
        {
            std::unique_lock lock(mutex_);
            entry = queue_.popDue(ContinuousClock::now());
            if (!entry) {
                const auto next = queue_.nextDeadline();
                const auto wait =
                    next ? std::min<std::chrono::nanoseconds>(*next - ContinuousClock::now(), longestWait)
                         : longestWait;
                // Ends early on a stop request or when a post brings the next deadline forward.
                wake_.wait_for(lock, stop, wait, [&] { return queue_.nextDeadline() != next; });
                continue;
            }
        }
        if (!entry->timer || claimTimer(*entry->timer)) {
            runGuarded(entry->work);
        }
    }
}

} // namespace kestrune
