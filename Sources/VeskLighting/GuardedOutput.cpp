#include "VeskLighting/GuardedOutput.hpp"

#include "VeskLighting/BlockingCall.hpp"

namespace kestrune {

namespace {

// The one answer to a waiting sender: the first resume takes effect, every later one is dropped.
class OneShotResume {
public:
    explicit OneShotResume(GuardedOutput::Answer answer)
        : answer_(std::move(answer)) {}

    bool resume(GuardedOutput::Outcome outcome) {
        std::unique_lock lock(mutex_);
        if (!answer_) {
            return false;
        }
        GuardedOutput::Answer answer = std::move(answer_);
        answer_ = nullptr;
        lock.unlock();
        answer(std::move(outcome));
        return true;
    }

    bool isUsed() const {
        const std::scoped_lock lock(mutex_);
        return !answer_;
    }

private:
    mutable std::mutex mutex_;
    GuardedOutput::Answer answer_;
};

} // namespace

std::shared_ptr<GuardedOutput> GuardedOutput::create(Executor& queue, Executor& timers,
                                                     std::chrono::nanoseconds timeout) {
    return std::shared_ptr<GuardedOutput>(new GuardedOutput(queue, timers, timeout));
}

void GuardedOutput::run(Work work, Answer answer) {
    if (isUnusable()) {
        answer(std::unexpected(LightingTransportError::UnusableAfterTimeout{}));
        return;
    }
    auto once = std::make_shared<OneShotResume>(std::move(answer));
    const TimerHandle watchdog = timers_.postAfter(timeout_, [weak = weak_from_this(), once] {
        if (once->resume(std::unexpected(LightingTransportError::SendTimedOut{}))) {
            if (auto guard = weak.lock()) {
                guard->markUnusable();
            }
        }
    });
    queue_.post([once, watchdog, work = std::move(work)]() mutable {
        // The watchdog answered while this waited behind a blocked send: the send is not made.
        if (once->isUsed()) {
            return;
        }
        Outcome outcome = work();
        watchdog.cancel();
        once->resume(std::move(outcome));
    });
}

GuardedOutput::Outcome GuardedOutput::run(Work work) {
    return waitForAnswer<Outcome>([&](auto answer) { run(std::move(work), Answer(std::move(answer))); });
}

bool GuardedOutput::isUnusable() const {
    const std::scoped_lock lock(mutex_);
    return isUnusable_;
}

void GuardedOutput::markUnusable() {
    const std::scoped_lock lock(mutex_);
    isUnusable_ = true;
}

} // namespace kestrune
