#include "Platform/MainLoopStallMeter.hpp"
#include "Platform/ManualExecutor.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using std::chrono::milliseconds;

// The loop's timers run on the executor's time; the meter reads a clock that a piece of work can
// move on without the loop, as a call that waits on another process does.
TEST(MainLoopStallMeterTest, KeepsTheLongestDelayOfItsOwnTimer) {
    ManualExecutor loop;
    ManualClock clock;
    MainLoopStallMeter meter(loop, clock, milliseconds(10));
    const auto beat = [&](milliseconds busy) {
        clock.advance(busy + milliseconds(10));
        loop.advance(milliseconds(10));
    };
    beat(milliseconds(0));
    EXPECT_EQ(meter.longestStall(), milliseconds(0));
    beat(milliseconds(300));
    beat(milliseconds(40));
    EXPECT_EQ(meter.longestStall(), milliseconds(300));
}

} // namespace
} // namespace kestrune
