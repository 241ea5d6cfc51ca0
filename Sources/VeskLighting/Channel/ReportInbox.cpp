#include "VeskLighting/Channel/ReportInbox.hpp"

#include "VeskLighting/Channel/BlockingCall.hpp"

namespace kestrune {

std::shared_ptr<ReportInbox> ReportInbox::create(Executor& timers) {
    return std::shared_ptr<ReportInbox>(new ReportInbox(timers));
}

void ReportInbox::push(const LightingReport& report) {
    std::unique_lock lock(mutex_);
    if (waiter_) {
        Delivery deliver = std::move(waiter_->deliver);
        waiter_.reset();
        lock.unlock();
        deliver(report);
        return;
    }
    if (reports_.size() == capacity) {
        reports_.pop_front();
    }
    reports_.push_back(report);
}

void ReportInbox::next(std::chrono::nanoseconds timeout, Delivery deliver) {
    std::unique_lock lock(mutex_);
    if (!reports_.empty()) {
        const LightingReport report = reports_.front();
        reports_.pop_front();
        lock.unlock();
        deliver(report);
        return;
    }
    std::optional<Waiter> replaced = std::move(waiter_);
    const std::uint64_t id = ++lastWaiterID_;
    waiter_ = Waiter{id, std::move(deliver)};
    lock.unlock();
    if (replaced) {
        replaced->deliver(std::nullopt);
    }
    timers_.postAfter(timeout, [weak = weak_from_this(), id] {
        if (auto inbox = weak.lock()) {
            inbox->expire(id);
        }
    });
}

std::optional<LightingReport> ReportInbox::next(std::chrono::nanoseconds timeout) {
    return waitForAnswer<std::optional<LightingReport>>(
        [&](auto deliver) { next(timeout, Delivery(std::move(deliver))); });
}

void ReportInbox::expire(std::uint64_t id) {
    std::unique_lock lock(mutex_);
    if (!waiter_ || waiter_->id != id) {
        return;
    }
    Delivery deliver = std::move(waiter_->deliver);
    waiter_.reset();
    lock.unlock();
    deliver(std::nullopt);
}

void ReportInbox::discardPending() {
    const std::scoped_lock lock(mutex_);
    reports_.clear();
}

std::size_t ReportInbox::pendingCount() const {
    const std::scoped_lock lock(mutex_);
    return reports_.size();
}

} // namespace kestrune
