#pragma once

// A watch on the main loop from a thread of its own: every interval it posts a heartbeat to the
// loop, and when no heartbeat has been answered for the limit it calls `onStall` (on its thread),
// once per stall; the first heartbeat the loop answers after a stall calls `onRecovered` (on the
// loop). It watches only while told that there is something to guard, so that an application that
// holds no key does not wake for it. A hung application must never leave the keyboard's keys taken.

#include "Platform/Executors/Executor.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kestrune {

class MainLoopGuard {
public:
    // `mainLoop` must outlive the guard.
    MainLoopGuard(Executor& mainLoop, std::chrono::milliseconds interval, std::chrono::milliseconds limit,
                  std::function<void()> onStall, std::function<void()> onRecovered = {});
    // Stops and joins the thread.
    ~MainLoopGuard();

    // Whether there is something to guard; from the start, there is. Thread-safe.
    void setWatching(bool watching);

    MainLoopGuard(const MainLoopGuard&) = delete;
    MainLoopGuard& operator=(const MainLoopGuard&) = delete;

private:
    struct Beat {
        std::atomic<std::chrono::steady_clock::rep> answeredAt;
        std::atomic<bool> isStalled = false;
        std::function<void()> onRecovered;
    };

    void run(std::stop_token stop);

    Executor& mainLoop_;
    std::chrono::milliseconds interval_;
    std::chrono::milliseconds limit_;
    std::function<void()> onStall_;
    // Shared with the posted heartbeats, which may run after the guard is gone.
    std::shared_ptr<Beat> beat_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    // Guarded by `mutex_`.
    bool watching_ = true;
    std::jthread thread_;
};

} // namespace kestrune
