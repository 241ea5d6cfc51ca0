#pragma once

// Gives the receiver's one lighting conversation to one user at a time: battery readings and
// on-demand lighting channels never overlap. Strictly first come, first served: a release hands
// the channel straight to the oldest waiter. Every waiter has its own time limit, and a waiter
// whose caller gives up leaves the queue at once.
//
// An actor: its state lives on its executor. `acquire` and `release` may be called from any
// thread (they post there); grants and refusals are delivered on the gate's executor. The gate
// does not know who holds the channel: holding is a promise between a grant and its release.

#include "Platform/Executors/Executor.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"

#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <memory>
#include <stop_token>
#include <type_traits>

namespace kestrune {

class LightingChannelGate : public std::enable_shared_from_this<LightingChannelGate> {
public:
    // The limit every user in the application waits at most.
    static constexpr std::chrono::seconds waitLimit{30};

    // Granted: the caller holds the channel. Refused: `LightingChannelGateError` after the limit,
    // `LightingCancelled` when the caller's stop was requested first.
    using Grant = std::move_only_function<void(std::expected<void, LightingFailure>)>;

    // `executor` must outlive the gate.
    static std::shared_ptr<LightingChannelGate> create(Executor& executor);

    void acquire(std::chrono::nanoseconds limit, Grant grant, std::stop_token cancel = {});
    void release();

    // On a worker thread (never the gate's executor): waits for the channel, runs `body` there and
    // releases, whatever the body answers. A refused acquisition neither runs the body nor releases.
    template <class Body>
    auto exclusively(std::chrono::nanoseconds limit, Body body, std::stop_token cancel = {})
        -> std::expected<typename std::invoke_result_t<Body>::value_type, LightingFailure>;
    std::expected<void, LightingFailure> acquireAndWait(std::chrono::nanoseconds limit,
                                                        std::stop_token cancel = {});

    // On the gate's executor.
    bool isOccupied() const { return isBusy_; }
    std::size_t waitingCount() const { return waiters_.size(); }

private:
    struct Waiter;

    explicit LightingChannelGate(Executor& executor);

    void enqueue(std::chrono::nanoseconds limit, Grant grant, std::stop_token cancel);
    void grantNext();
    void abandon(std::uint64_t id, LightingFailure error);

    Executor& executor_;
    bool isBusy_ = false;
    std::deque<std::shared_ptr<Waiter>> waiters_;
    std::uint64_t lastWaiterID_ = 0;
};

template <class Body>
auto LightingChannelGate::exclusively(std::chrono::nanoseconds limit, Body body, std::stop_token cancel)
    -> std::expected<typename std::invoke_result_t<Body>::value_type, LightingFailure> {
    if (auto granted = acquireAndWait(limit, std::move(cancel)); !granted) {
        return std::unexpected(std::move(granted.error()));
    }
    auto result = body();
    release();
    return result;
}

} // namespace kestrune
