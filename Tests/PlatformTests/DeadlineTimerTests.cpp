#include "Platform/Time/DeadlineTimer.hpp"

#include <gtest/gtest.h>
#include <poll.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

bool isReadable(const DeadlineTimer& timer) {
    pollfd source{.fd = timer.descriptor(), .events = POLLIN, .revents = 0};
    return ::poll(&source, 1, 0) == 1;
}

TEST(DeadlineTimerTest, ReadableOnceTheArmedInstantPassedUntilAcknowledged) {
    DeadlineTimer timer;
    EXPECT_FALSE(isReadable(timer)) << "nothing armed";

    timer.arm(ContinuousClock::now() + 1h);
    EXPECT_FALSE(isReadable(timer));

    // Instants already passed, down to the clock's own start, are due at once.
    for (const auto passed : {ContinuousClock::now() - 1ms, ContinuousClock::time_point{}}) {
        timer.arm(passed);
        EXPECT_TRUE(isReadable(timer));
        timer.acknowledge();
        EXPECT_FALSE(isReadable(timer));
    }

    timer.arm(ContinuousClock::now() - 1ms);
    timer.disarm();
    timer.acknowledge();
    EXPECT_FALSE(isReadable(timer));
}

} // namespace
} // namespace kestrune
