#include "VeskUI/Design/RefreshLoop.hpp"

namespace kestrune {

RefreshLoop::RefreshLoop(Executor& executor, std::chrono::nanoseconds interval, std::function<void()> pass)
    : executor_(executor)
    , interval_(interval)
    , pass_(std::move(pass)) {}

RefreshLoop::~RefreshLoop() {
    stop();
}

void RefreshLoop::start() {
    if (running_) {
        return;
    }
    running_ = true;
    runPass();
}

void RefreshLoop::stop() {
    running_ = false;
    next_.cancel();
}

void RefreshLoop::applicationDidBecomeActive() {
    if (running_) {
        pass_();
    }
}

void RefreshLoop::runPass() {
    pass_();
    // The pass may have stopped the loop; the timer is cancelled with the loop, so it never
    // outlives it.
    if (running_) {
        next_ = executor_.postAfter(interval_, [this] { runPass(); });
    }
}

} // namespace kestrune
