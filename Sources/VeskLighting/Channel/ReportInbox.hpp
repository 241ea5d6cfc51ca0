#pragma once

// The input reports a channel accepted, waiting to be taken in arrival order by one caller at a
// time. Reports are pushed from the channel's input thread; a waiting caller is handed the next one
// directly. A newer wait replaces an older one, which ends at once with nothing, as if it had timed
// out; a wait's time limit runs on the timer executor and is never cancelled, only made harmless.

#include "Platform/Executors/Executor.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kestrune {

class ReportInbox : public std::enable_shared_from_this<ReportInbox> {
public:
    // Input nobody reads costs at most this many reports; the oldest goes first.
    static constexpr std::size_t capacity = 64;

    using Delivery = std::move_only_function<void(std::optional<LightingReport>)>;

    // `timers` must outlive the inbox.
    static std::shared_ptr<ReportInbox> create(Executor& timers);

    void push(const LightingReport& report);

    // Calls `deliver` exactly once, outside the inbox's lock: with the oldest queued report at once,
    // else with the next pushed one, or with nothing when `timeout` passes first or a newer wait
    // replaces this one.
    void next(std::chrono::nanoseconds timeout, Delivery deliver);
    // The same, waiting on the calling thread (never the timer executor's).
    std::optional<LightingReport> next(std::chrono::nanoseconds timeout);

    // Empties the queue; a waiting caller is left alone.
    void discardPending();
    std::size_t pendingCount() const;

private:
    explicit ReportInbox(Executor& timers)
        : timers_(timers) {}

    void expire(std::uint64_t id);

    struct Waiter {
        std::uint64_t id;
        Delivery deliver;
    };

    Executor& timers_;
    mutable std::mutex mutex_;
    std::deque<LightingReport> reports_;
    std::optional<Waiter> waiter_;
    std::uint64_t lastWaiterID_ = 0;
};

} // namespace kestrune
