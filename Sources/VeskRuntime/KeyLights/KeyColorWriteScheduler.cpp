/*
 * Holds painted colours back behind a restartable pause and counts the follower's writes in a
 * sliding window. `paintDidChange` starts the pause, `pauseDidEnd` hands over to the host once no
 * write runs, and `paintedWriteDidEnd` starts another pause if colours are pending again. Both
 * kinds of write meet in `isWriting`, so each `followerWriteDidStart` needs its
 * `followerWriteDidEnd`.
 */
#include "VeskRuntime/KeyLights/KeyColorWriteScheduler.hpp"

#include <algorithm>

namespace kestrune {

KeyColorWriteScheduler::KeyColorWriteScheduler(KeyColorFollowClock& clock, std::int64_t followerShare)
    : clock_(clock)
    , followerShare_(followerShare)
    , lifetime_(std::make_shared<KeyColorWriteScheduler*>(this)) {}

KeyColorWriteScheduler::~KeyColorWriteScheduler() {
    pause_.cancel();
}

void KeyColorWriteScheduler::paintDidChange() {
    arm();
}

void KeyColorWriteScheduler::cancel() {
    pause_.cancel();
    pause_ = {};
    isScheduled_.set(false);
}

bool KeyColorWriteScheduler::isWriting() const {
    return isFollowerWriting_ || (host_ != nullptr && host_->isWritingKeyColors());
}

bool KeyColorWriteScheduler::isFollowerShareUsedUp() {
    const Time windowStart = clock_.now() - budgetWindow;
    // A write exactly 3600 s old has left the window. With the default share of 50, fifty
    // remaining entries use it up.
    std::erase_if(followerWrites_, [windowStart](Time time) { return time <= windowStart; });
    return std::ssize(followerWrites_) >= followerShare_;
}

void KeyColorWriteScheduler::followerWriteDidStart() {
    isFollowerWriting_ = true;
}

void KeyColorWriteScheduler::followerWriteDidEnd(bool reachedFlash) {
    isFollowerWriting_ = false;
    if (reachedFlash) {
        followerWrites_.push_back(clock_.now());
    }
}

void KeyColorWriteScheduler::arm() {
    // Paints at 0 and 400 ms lead to one write at 1000 ms, since the second restarts the 600 ms
    // pause.
    pause_.cancel();
    isScheduled_.set(true);
    pause_ = clock_.sleep(pauseAfterPaint, [alive = std::weak_ptr(lifetime_)] {
        if (const auto self = alive.lock()) {
            (*self)->pauseDidEnd();
        }
    });
}

void KeyColorWriteScheduler::pauseDidEnd() {
    pause_ = {};
    if (isWriting()) {
        // Never a second write beside a running one: wait another pause.
        arm();
        return;
    }
    // Lowered before the host writes, so that a true value in `paintedWriteDidEnd` means a newer
    // paint, whose own pause already covers the changed colours.
    isScheduled_.set(false);
    if (host_ == nullptr) {
        return;
    }
    host_->writePaintedColors([alive = std::weak_ptr(lifetime_)] {
        if (const auto self = alive.lock()) {
            (*self)->paintedWriteDidEnd();
        }
    });
}

void KeyColorWriteScheduler::paintedWriteDidEnd() {
    // Colours that changed while the write ran, with no write of their own waiting.
    if (isScheduled_.value() || host_ == nullptr) {
        return;
    }
    if (host_->paintedColorsArePending()) {
        arm();
    }
}

} // namespace kestrune
