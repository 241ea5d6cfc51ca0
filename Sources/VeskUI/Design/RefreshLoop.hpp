#pragma once

#include "Platform/Executors/Executor.hpp"

#include <chrono>
#include <functional>

namespace kestrune {

// Keeps something fresh while a view is on screen: one pass at once when the view appears, then
// one per period until it disappears; a view that comes back starts over. Main loop only.
class RefreshLoop {
public:
    RefreshLoop(Executor& executor, std::chrono::nanoseconds interval, std::function<void()> pass);
    ~RefreshLoop();
    RefreshLoop(const RefreshLoop&) = delete;
    RefreshLoop& operator=(const RefreshLoop&) = delete;

    // The view came on screen.
    void start();
    // The view left the screen; no pass runs after this returns.
    void stop();
    // The application became active: one extra pass while on screen; the period is not reset.
    void applicationDidBecomeActive();
    bool isRunning() const { return running_; }

private:
    void runPass();

    Executor& executor_;
    std::chrono::nanoseconds interval_;
    std::function<void()> pass_;
    TimerHandle next_;
    bool running_ = false;
};

} // namespace kestrune
