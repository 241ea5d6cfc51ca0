#pragma once

// How long the main loop went without running its work: a timer of its own that it runs late by
// as long as one piece of work held it (or a wait on another process did). The longest such stall
// is kept for the log, so that a run shows what froze the interface and the keys.

#include "Platform/Clock.hpp"
#include "Platform/Executor.hpp"

#include <chrono>

namespace kestrune {

class MainLoopStallMeter {
public:
    static constexpr std::chrono::milliseconds defaultInterval{10};

    // Starts at once; `loop` and `clock` must outlive the meter.
    MainLoopStallMeter(Executor& loop, const Clock& clock,
                       std::chrono::milliseconds interval = defaultInterval);
    ~MainLoopStallMeter();
    MainLoopStallMeter(const MainLoopStallMeter&) = delete;
    MainLoopStallMeter& operator=(const MainLoopStallMeter&) = delete;

    // The most that a tick came late so far; read on the loop.
    std::chrono::milliseconds longestStall() const { return longest_; }

private:
    void schedule();
    void tick();

    Executor& loop_;
    const Clock& clock_;
    std::chrono::milliseconds interval_;
    ContinuousClock::time_point due_;
    std::chrono::milliseconds longest_{0};
    TimerHandle timer_;
};

} // namespace kestrune
