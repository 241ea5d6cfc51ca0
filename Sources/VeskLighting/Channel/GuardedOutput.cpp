#include "VeskLighting/Channel/GuardedOutput.hpp"

#include "VeskLighting/Channel/BlockingCall.hpp"

namespace kestrune {

namespace {

// The one answer to a waiting sender: the first to take it answers, every later one finds nothing.
class OneShotResume {
public:
    explicit OneShotResume(GuardedOutput::Answer answer)
        : answer_(std::move(answer)) {}

    // The answer, once; called outside the lock by whoever took it.
    GuardedOutput::Answer take() {
        const std::scoped_lock lock(mutex_);
        GuardedOutput::Answer answer = std::move(answer_);
        answer_ = nullptr;
        return answer;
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
        GuardedOutput::Answer answer = once->take();
        if (!answer) {
            return;
        }
        // Unusable before the sender hears of the time-out, so that its next send is refused.
        if (auto guard = weak.lock()) {
            guard->markUnusable();
        }
        answer(std::unexpected(LightingTransportError::SendTimedOut{}));
    });
    queue_.post([once, watchdog, work = std::move(work)]() mutable {
        // The watchdog answered while this waited behind a blocked send: the send is not made.
        if (once->isUsed()) {
            return;
        }
        Outcome outcome = work();
        watchdog.cancel();
        if (GuardedOutput::Answer answer = once->take()) {
            answer(std::move(outcome));
        }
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
