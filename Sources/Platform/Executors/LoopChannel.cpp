/*
 * Forwards work to the loop, and checks again on the loop that the channel is still open.
 */
#include "Platform/Executors/LoopChannel.hpp"

namespace kestrune {

LoopChannel::LoopChannel(Executor& loop)
    : loop_(&loop) {}

void LoopChannel::post(Executor::Work work) {
    const std::scoped_lock lock(mutex_);
    if (loop_ == nullptr) {
        return;
    }
    // Posting under the lock keeps `close` from returning while `loop_` is in use here.
    loop_->post([channel = shared_from_this(), work = std::move(work)]() mutable {
        if (channel->isOpen()) {
            work();
        }
    });
}

void LoopChannel::close() {
    const std::scoped_lock lock(mutex_);
    loop_ = nullptr;
}

bool LoopChannel::isOpen() const {
    const std::scoped_lock lock(mutex_);
    return loop_ != nullptr;
}

} // namespace kestrune
