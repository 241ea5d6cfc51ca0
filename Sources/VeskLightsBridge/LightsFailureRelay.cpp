/*
 * Holds one mutex over the handler and the count of live ScreenWrite objects, so controllerDidFail
 * decides on both in one locked step and posts its copy of the handler once unlocked.
 */
#include "VeskLightsBridge/LightsFailureRelay.hpp"

#include "Platform/Executors/Executor.hpp"

namespace kestrune {

void LightsFailureRelay::connect(Handler handler) {
    auto replacement = handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr;
    const std::lock_guard lock(mutex_);
    // The old handler leaves with `replacement`, which is destroyed after the lock, so its
    // destructor cannot deadlock by calling into the relay.
    handler_.swap(replacement);
}

void LightsFailureRelay::controllerDidFail(std::string message) {
    std::shared_ptr<const Handler> handler;
    {
        const std::lock_guard lock(mutex_);
        if (screenWrites_ != 0) {
            return;
        }
        handler = handler_;
    }
    if (handler) {
        mainLoop_.post([handler = std::move(handler), message = std::move(message)] { (*handler)(message); });
    }
}

int LightsFailureRelay::screenWrites() const {
    const std::lock_guard lock(mutex_);
    return screenWrites_;
}

LightsFailureRelay::ScreenWrite::ScreenWrite(std::shared_ptr<LightsFailureRelay> relay)
    : relay_(std::move(relay)) {
    const std::lock_guard lock(relay_->mutex_);
    ++relay_->screenWrites_;
}

// A moved-from ScreenWrite has a null relay and lowers nothing.
LightsFailureRelay::ScreenWrite::~ScreenWrite() {
    if (relay_) {
        const std::lock_guard lock(relay_->mutex_);
        --relay_->screenWrites_;
    }
}

} // namespace kestrune
