/*
 * Ties an observer's registration to a movable token: ending the token removes its entry from the
 * list, which it holds weakly and so does not keep alive.
 */
#include "Platform/Values/Observable.hpp"

namespace kestrune {

Subscription::Subscription(std::weak_ptr<detail::SubscriberList> list, std::uint64_t id)
    : list_(std::move(list))
    , id_(id) {}

Subscription::~Subscription() {
    cancel();
}

Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_))
    , id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        cancel();
        list_ = std::move(other.list_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// Safe to repeat: the list reference is dropped here, so a second call finds nothing to remove.
void Subscription::cancel() {
    if (const auto list = list_.lock()) {
        list->remove(id_);
    }
    list_.reset();
    id_ = 0;
}

bool Subscription::isActive() const {
    return !list_.expired();
}

} // namespace kestrune
