#include "Platform/Executors/SerialExecutor.hpp"

#include "Platform/Logging/Log.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <poll.h>
#include <spdlog/logger.h>
#include <sys/eventfd.h>
#include <system_error>

namespace kestrune {

namespace {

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

// Before the worker starts, so that a failure leaves no thread behind.
UniqueDescriptor newWakeDescriptor() {
    UniqueDescriptor descriptor(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!descriptor.isOpen()) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    return descriptor;
}

} // namespace

SerialExecutor::SerialExecutor()
    : SerialExecutor(Worker{}) {}

SerialExecutor::SerialExecutor(Worker worker)
    : wake_(newWakeDescriptor())
    , life_(std::move(worker)) {}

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
        startWorker();
    }
    wakeUp();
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
        startWorker();
    }
    wakeUp();
    return timer;
}

bool SerialExecutor::isCurrent() const {
    std::lock_guard lock(mutex_);
    return worker_.joinable() && std::this_thread::get_id() == worker_.get_id();
}

void SerialExecutor::startWorker() {
    if (workerEnded_) {
        // It set the flag as it left the lock for the last time: the join does not wait on us.
        worker_.join();
        workerEnded_ = false;
    }
    if (!worker_.joinable()) {
        worker_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }
}

void SerialExecutor::run(std::stop_token stop) {
    if (life_.setUp) {
        life_.setUp();
    }
    const std::stop_callback onStop(stop, [this] { wakeUp(); });
    bool idledOut = false;
    while (!stop.stop_requested()) {
        std::optional<TimerQueue::Entry> entry;
        bool timerPending = false;
        {
            std::lock_guard lock(mutex_);
            entry = queue_.popDue(ContinuousClock::now());
            if (!entry) {
                // A post from here on makes the wake descriptor readable, so none is missed.
                if (const auto next = queue_.nextDeadline()) {
                    deadline_.arm(*next);
                    timerPending = true;
                } else if (idledOut) {
                    // Decided under the lock: a post from here on finds the flag and starts another.
                    workerEnded_ = true;
                    return;
                } else {
                    deadline_.disarm();
                }
            }
        }
        if (!entry) {
            idledOut = !waitForWork(timerPending ? std::nullopt : life_.endsAfterIdle);
            continue;
        }
        idledOut = false;
        if (!entry->timer || claimTimer(*entry->timer)) {
            runGuarded(entry->work);
        }
    }
}

void SerialExecutor::wakeUp() {
    const std::uint64_t one = 1;
    (void)!::write(wake_.get(), &one, sizeof one);
}

bool SerialExecutor::waitForWork(std::optional<std::chrono::milliseconds> idle) {
    std::array<pollfd, 2> sources{pollfd{.fd = wake_.get(), .events = POLLIN, .revents = 0},
                                  pollfd{.fd = deadline_.descriptor(), .events = POLLIN, .revents = 0}};
    const int limit = idle ? static_cast<int>(idle->count()) : -1;
    int ready = 0;
    while ((ready = ::poll(sources.data(), sources.size(), limit)) < 0 && errno == EINTR) {
    }
    if (ready == 0) {
        return false;
    }
    // Only what is readable is read: each hop of work to this thread is a wake-up, and each call
    // more one more trip into the kernel.
    if (sources[0].revents != 0) {
        std::uint64_t posts = 0;
        (void)!::read(wake_.get(), &posts, sizeof posts);
    }
    if (sources[1].revents != 0) {
        deadline_.acknowledge();
    }
    return true;
}

} // namespace kestrune
