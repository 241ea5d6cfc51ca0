#include "Platform/Hid/Linux/MainLoopGuard.hpp"

namespace kestrune {

namespace {

std::chrono::steady_clock::rep nowTicks() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

} // namespace

MainLoopGuard::MainLoopGuard(Executor& mainLoop, std::chrono::milliseconds interval,
                             std::chrono::milliseconds limit, std::function<void()> onStall)
    : mainLoop_(mainLoop)
    , interval_(interval)
    , limit_(limit)
    , onStall_(std::move(onStall))
    , beat_(std::make_shared<Beat>()) {
    beat_->answeredAt = nowTicks();
    thread_ = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
}

MainLoopGuard::~MainLoopGuard() {
    thread_.request_stop();
    wake_.notify_all();
}

void MainLoopGuard::run(std::stop_token stop) {
    bool stalled = false;
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        mainLoop_.post([beat = std::weak_ptr(beat_)] {
            if (const auto alive = beat.lock()) {
                alive->answeredAt = nowTicks();
            }
        });
        wake_.wait_for(lock, stop, interval_, [] { return false; });
        const auto silence = std::chrono::steady_clock::duration(nowTicks() - beat_->answeredAt.load());
        if (silence < limit_) {
            stalled = false;
        } else if (!stalled) {
            stalled = true;
            onStall_();
        }
    }
}

} // namespace kestrune
