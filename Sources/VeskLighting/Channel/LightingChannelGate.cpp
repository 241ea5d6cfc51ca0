/*
 * Hands one channel from user to user on a single executor. Requests and releases are posted
 * there, so the busy flag and the queue need no lock. A waiter leaves the queue in one of three
 * ways, by its turn, its time limit or its cancellation, and whichever step runs first removes it,
 * so the others find nothing to do.
 */
#include "VeskLighting/Channel/LightingChannelGate.hpp"

#include "VeskLighting/Channel/BlockingCall.hpp"

#include <algorithm>
#include <optional>

namespace kestrune {

struct LightingChannelGate::Waiter {
    std::uint64_t id = 0;
    Grant grant;
    TimerHandle timer;
    std::optional<std::stop_callback<std::function<void()>>> cancellation;
};

LightingChannelGate::LightingChannelGate(Executor& executor)
    : executor_(executor) {}

std::shared_ptr<LightingChannelGate> LightingChannelGate::create(Executor& executor) {
    // The constructor is private, so make_shared cannot be used. The gate must be owned by a
    // shared_ptr for weak_from_this to work.
    return std::shared_ptr<LightingChannelGate>(new LightingChannelGate(executor));
}

void LightingChannelGate::acquire(std::chrono::nanoseconds limit, Grant grant, std::stop_token cancel) {
    executor_.post(
        [weak = weak_from_this(), limit, grant = std::move(grant), cancel = std::move(cancel)]() mutable {
            if (auto gate = weak.lock()) {
                gate->enqueue(limit, std::move(grant), std::move(cancel));
            }
        });
}

void LightingChannelGate::enqueue(std::chrono::nanoseconds limit, Grant grant, std::stop_token cancel) {
    if (!isBusy_) {
        isBusy_ = true;
        grant({});
        return;
    }
    // The timer and the cancellation carry this number instead of the waiter, so a late one cannot
    // hit a different waiter.
    const std::uint64_t id = ++lastWaiterID_;
    auto waiter = std::make_shared<Waiter>();
    waiter->id = id;
    waiter->grant = std::move(grant);
    const std::weak_ptr<LightingChannelGate> weak = weak_from_this();
    waiter->timer = executor_.postAfter(limit, [weak, id] {
        if (auto gate = weak.lock()) {
            gate->abandon(id, LightingChannelGateError{});
        }
    });
    // Queued before the cancellation is registered, because a stop requested earlier posts its
    // removal from inside that registration and has to find the waiter.
    waiters_.push_back(waiter);
    // Runs at once when the stop was requested already, else on the thread that requests it.
    waiter->cancellation.emplace(std::move(cancel), std::function<void()>([&executor = executor_, weak, id] {
                                     executor.post([weak, id] {
                                         if (auto gate = weak.lock()) {
                                             gate->abandon(id, LightingCancelled{});
                                         }
                                     });
                                 }));
}

void LightingChannelGate::release() {
    executor_.post([weak = weak_from_this()] {
        if (auto gate = weak.lock()) {
            gate->grantNext();
        }
    });
}

void LightingChannelGate::grantNext() {
    // The busy flag drops only when nobody waits. On a handover it stays true, so a request
    // arriving in between cannot overtake the queue.
    if (waiters_.empty()) {
        isBusy_ = false;
        return;
    }
    const std::shared_ptr<Waiter> next = waiters_.front();
    waiters_.pop_front();
    next->timer.cancel();
    next->grant({});
}

void LightingChannelGate::abandon(std::uint64_t id, LightingFailure error) {
    const auto found = std::ranges::find(waiters_, id, [](const auto& waiter) { return waiter->id; });
    // The waiter was already granted or refused, so its grant must not be called again.
    if (found == waiters_.end()) {
        return;
    }
    // Keeps the waiter alive after the erase, since its timer and grant are still needed.
    const std::shared_ptr<Waiter> waiter = *found;
    waiters_.erase(found);
    waiter->timer.cancel();
    waiter->grant(std::unexpected(std::move(error)));
}

std::expected<void, LightingFailure> LightingChannelGate::acquireAndWait(std::chrono::nanoseconds limit,
                                                                         std::stop_token cancel) {
    return waitForAnswer<std::expected<void, LightingFailure>>(
        [&](auto answer) { acquire(limit, Grant(std::move(answer)), std::move(cancel)); });
}

} // namespace kestrune
