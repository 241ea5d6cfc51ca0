/*
 * Checks that a timer's descriptor polls readable once its armed instant has passed, and stays so
 * until the expiry is acknowledged or the timer disarmed. Nothing sleeps here: an instant already
 * past stands for due and one an hour ahead for not due. The second test replays short sequences
 * of steps, each on a fresh timer.
 */
#include "Platform/Time/DeadlineTimer.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

bool isReadable(const DeadlineTimer& timer) {
    pollfd source{.fd = timer.descriptor(), .events = POLLIN, .revents = 0};
    // The zero timeout samples the state without waiting: poll gives 1 if the descriptor has an
    // event and 0 if not.
    return ::poll(&source, 1, 0) == 1;
}

TEST(DeadlineTimerTest, ReadableOnceTheArmedInstantPassedUntilAcknowledged) {
    DeadlineTimer timer;
    EXPECT_FALSE(isReadable(timer)) << "nothing armed";

    timer.arm(ContinuousClock::now() + 1h);
    EXPECT_FALSE(isReadable(timer));

    // Instants already passed, down to the clock's own start, are due at once.
    for (const auto passed : {ContinuousClock::now() - 1ms, ContinuousClock::time_point{}}) {
        // The second pass arms a time point of zero, which must count as long past and not as
        // nothing armed.
        timer.arm(passed);
        EXPECT_TRUE(isReadable(timer));
        timer.acknowledge();
        EXPECT_FALSE(isReadable(timer));
    }

    timer.arm(ContinuousClock::now() - 1ms);
    timer.disarm();
    // Nothing is pending after the disarm, so this also shows that acknowledging without an expiry
    // returns instead of blocking.
    timer.acknowledge();
    EXPECT_FALSE(isReadable(timer));
}

// The kernel is told only of changes: the same deadline after it expired, or after a disarm, is a
// change all the same.
TEST(DeadlineTimerTest, TheSameDeadlineArmedAgainAfterItsExpiryOrADisarmIsDueAgain) {
    enum class Step { arm, acknowledge, disarm };
    const struct {
        const char* what;
        std::vector<Step> steps;
        bool readable;
    } cases[] = {
        {"armed twice", {Step::arm, Step::arm}, true},
        {"armed, taken, armed again", {Step::arm, Step::acknowledge, Step::arm}, true},
        {"armed, disarmed, armed again", {Step::arm, Step::disarm, Step::arm}, true},
        {"armed, taken, disarmed", {Step::arm, Step::acknowledge, Step::disarm}, false},
        {"armed twice, disarmed", {Step::arm, Step::arm, Step::disarm}, false},
    };
    // Taken once, so that every arm step passes the identical deadline; a fresh now() for each
    // would not test repetition.
    const auto passed = ContinuousClock::now() - 1ms;
    for (const auto& [what, steps, readable] : cases) {
        DeadlineTimer timer;
        for (const Step step : steps) {
            switch (step) {
            case Step::arm:
                timer.arm(passed);
                break;
            case Step::acknowledge:
                timer.acknowledge();
                break;
            case Step::disarm:
                timer.disarm();
                break;
            }
        }
        EXPECT_EQ(isReadable(timer), readable) << what;
    }
}

} // namespace
} // namespace kestrune
