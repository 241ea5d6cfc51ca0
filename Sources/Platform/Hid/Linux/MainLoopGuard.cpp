#include "Platform/Hid/Linux/MainLoopGuard.hpp"

namespace kestrune {

namespace {

std::chrono::steady_clock::rep nowTicks() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

} // namespace

MainLoopGuard::MainLoopGuard(Executor& mainLoop, std::chrono::milliseconds interval,
                             std::chrono::milliseconds limit, std::function<void()> onStall,
                             std::function<void()> onRecovered)
    : mainLoop_(mainLoop)
    , interval_(interval)
    , limit_(limit)
    , onStall_(std::move(onStall))
    , beat_(std::make_shared<Beat>()) {
    beat_->answeredAt = nowTicks();
    beat_->onRecovered = std::move(onRecovered);
    thread_ = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
}

MainLoopGuard::~MainLoopGuard() {
    thread_.request_stop();
    wake_.notify_all();
}

void MainLoopGuard::setWatching(bool watching) {
    {
        const std::scoped_lock lock(mutex_);
        if (watching && !watching_) {
            // The silence before counts for nothing.
            beat_->answeredAt = nowTicks();
        }
        watching_ = watching;
    }
    wake_.notify_all();
}

// The lock guards `watching_` and the waits alone: the heartbeat is posted and the stall told with it
// open, so that the main loop's `setWatching` never waits on a post or on the keys' release.
void MainLoopGuard::run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (!wake_.wait(lock, stop, [this] { return watching_; })) {
            return;
        }
        lock.unlock();
        mainLoop_.post([beat = std::weak_ptr(beat_)] {
            const auto alive = beat.lock();
            if (!alive) {
                return;
            }
            alive->answeredAt = nowTicks();
            if (alive->isStalled.exchange(false) && alive->onRecovered) {
                alive->onRecovered();
            }
        });
        lock.lock();
        wake_.wait_for(lock, stop, interval_, [] { return false; });
        if (!watching_) {
            continue;
        }
        const auto silence = std::chrono::steady_clock::duration(nowTicks() - beat_->answeredAt.load());
        if (silence >= limit_ && !beat_->isStalled.exchange(true)) {
            lock.unlock();
            onStall_();
            lock.lock();
        }
    }
}

} // namespace kestrune
