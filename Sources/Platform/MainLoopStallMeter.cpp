/*
 * Re-arms a one-shot timer from its own tick and keeps the largest delay past the due time.
 */
#include "Platform/MainLoopStallMeter.hpp"

#include <algorithm>

namespace kestrune {

MainLoopStallMeter::MainLoopStallMeter(Executor& loop, const Clock& clock, std::chrono::milliseconds interval)
    : loop_(loop)
    , clock_(clock)
    , interval_(interval) {
    schedule();
}

MainLoopStallMeter::~MainLoopStallMeter() {
    timer_.cancel();
}

void MainLoopStallMeter::schedule() {
    due_ = clock_.now() + interval_;
    timer_ = loop_.postAfter(interval_, [this] { tick(); });
}

void MainLoopStallMeter::tick() {
    // With a 10 ms interval, a tick that runs 35 ms after scheduling is 25 ms late.
    const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now() - due_);
    longest_ = std::max(longest_, late);
    schedule();
}

} // namespace kestrune
