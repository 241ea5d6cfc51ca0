/*
 * Follows app activations and keeps the last resolved app, calling the handler only when the
 * result differs. Both the first query in start and later reports go through handle, which leaves
 * the decision to FrontmostResolver.
 */
#include "VeskContext/FrontmostAppWatcher.hpp"

namespace kestrune {

FrontmostAppWatcher::FrontmostAppWatcher(std::shared_ptr<AppActivations> activations, ProcessIdentity own)
    : activations_(std::move(activations))
    , own_(std::move(own))
    , lifetime_(std::make_shared<FrontmostAppWatcher*>(this)) {}

FrontmostAppWatcher::~FrontmostAppWatcher() {
    stop();
}

void FrontmostAppWatcher::start() {
    if (started_) {
        return;
    }
    started_ = true;
    activations_->observe([weak = std::weak_ptr(lifetime_)](std::optional<ActivatedApp> activated) {
        // The callback holds only a weak reference, so it does not keep the token alive past the
        // watcher.
        if (const auto self = weak.lock()) {
            (*self)->handle(activated);
        }
    });
    handle(activations_->frontmost());
}

void FrontmostAppWatcher::stop() {
    if (!started_) {
        return;
    }
    // Cleared first, so that handle ignores a report arriving while observing ends.
    started_ = false;
    activations_->stopObserving();
}

void FrontmostAppWatcher::handle(const std::optional<ActivatedApp>& activated) {
    if (!started_) {
        return;
    }
    std::optional<AppReference> resolved = FrontmostResolver::resolve(current_, activated, own_);
    if (resolved == current_) {
        return;
    }
    current_ = std::move(resolved);
    if (onChange_) {
        onChange_(current_);
    }
}

} // namespace kestrune
