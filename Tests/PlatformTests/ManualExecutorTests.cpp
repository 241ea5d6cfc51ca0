/*
 * Pins down the virtual time that other tests rely on: work runs only when the test calls
 * runUntilIdle or advance, and timers come due as advance moves the clock. Posts and timers share
 * one notion of being due, handles can cancel a timer before it runs, and the clock view reads the
 * executor's own time. The last tests cover the manual clock by itself and the real system clock.
 */
#include "Platform/Executors/ManualExecutor.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

TEST(ManualExecutor, RunsPostsInOrderAndTimersByDeadlineThenPostingOrder) {
    ManualExecutor executor;
    std::vector<std::string> ran;
    executor.postAfter(20ms, [&] { ran.push_back("late"); });
    executor.postAfter(10ms, [&] { ran.push_back("tie 1"); });
    executor.post([&] { ran.push_back("post 1"); });
    executor.postAfter(10ms, [&] { ran.push_back("tie 2"); });
    executor.post([&] { ran.push_back("post 2"); });
    executor.postAfter(0ms, [&] { ran.push_back("zero delay"); });

    // The zero-delay timer is already due, so it runs without time moving, after the two posts
    // queued before it. The 10 ms and 20 ms timers stay.
    EXPECT_EQ(executor.runUntilIdle(), 3u);
    EXPECT_THAT(ran, ElementsAre("post 1", "post 2", "zero delay"));

    // The end of the span is included: the timer due at exactly 20 ms runs. The two at 10 ms keep
    // their posting order.
    EXPECT_EQ(executor.advance(20ms), 3u);
    EXPECT_THAT(ran, ElementsAre("post 1", "post 2", "zero delay", "tie 1", "tie 2", "late"));
}

TEST(ManualExecutor, EachItemRunsAtItsOwnDeadlineAndTimeStopsAtTheEndOfTheSpan) {
    const auto start = ContinuousClock::time_point{1h};
    ManualExecutor executor{start};
    std::vector<std::chrono::nanoseconds> seen;
    // Reads the clock from inside the callback, which shows the time at which each item runs, not
    // the time at the end of the span.
    const auto record = [&] { seen.push_back(executor.clock().now() - start); };
    executor.postAfter(3ms, record);
    executor.postAfter(7ms, record);
    executor.postAfter(11ms, record);

    executor.advance(10ms);

    EXPECT_THAT(seen, ElementsAre(3ms, 7ms));
    // Time goes on to 10 ms although the last item ran at 7 ms; the 11 ms timer is still pending.
    EXPECT_EQ(executor.now(), start + 10ms);
    EXPECT_EQ(executor.pendingCount(), 1u);
}

// The first timer runs at 5 ms, so what it adds is due at 5, 5, 9 and 11 ms. The timer set
// beforehand for 6 ms therefore runs between the second and the third of these, and the one at 11
// ms falls outside the 10 ms span.
TEST(ManualExecutor, WorkPostedWhileRunningRunsWhenDueWithinTheSpan) {
    ManualExecutor executor;
    std::vector<std::string> ran;
    executor.postAfter(5ms, [&] {
        ran.push_back("first");
        executor.post([&] { ran.push_back("posted"); });
        executor.postAfter(0ms, [&] { ran.push_back("timer at the same instant"); });
        executor.postAfter(4ms, [&] { ran.push_back("timer within the span"); });
        executor.postAfter(6ms, [&] { ran.push_back("timer past the span"); });
    });
    executor.postAfter(6ms, [&] { ran.push_back("earlier timer"); });

    executor.advance(10ms);

    EXPECT_THAT(ran, ElementsAre("first", "posted", "timer at the same instant", "earlier timer",
                                 "timer within the span"));
    // From 10 ms to 11 ms, exactly the deadline of the remaining timer.
    executor.advance(1ms);
    EXPECT_EQ(ran.back(), "timer past the span");
}

TEST(ManualExecutor, CancelledTimersNeverRunAndCancelIsIdempotent) {
    ManualExecutor executor;
    int runs = 0;
    TimerHandle cancelled = executor.postAfter(5ms, [&] { ++runs; });
    TimerHandle fired = executor.postAfter(1ms, [&] { ++runs; });
    EXPECT_TRUE(cancelled.isActive());

    cancelled.cancel();
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isActive());
    // A cancelled timer no longer counts as pending, and advance below does not count it as run
    // either.
    EXPECT_EQ(executor.pendingCount(), 1u);

    EXPECT_EQ(executor.advance(10ms), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(fired.isActive());

    // After firing, cancel changes nothing and stays harmless.
    fired.cancel();
    fired.cancel();
    EXPECT_FALSE(fired.isActive());
    EXPECT_EQ(runs, 1);
}

// The first callback captures the handle by reference, because the second timer is set only
// afterwards. Cancelling through a temporary copy shows that copies share one timer, and that
// items due at the same instant are not fixed in advance: the second can still be withdrawn while
// the first runs.
TEST(ManualExecutor, ACopyOfAHandleCancelsTheSameTimerEvenFromAnEarlierItemAtTheSameDeadline) {
    ManualExecutor executor;
    bool secondRan = false;
    TimerHandle second;
    executor.postAfter(5ms, [&] { TimerHandle{second}.cancel(); });
    second = executor.postAfter(5ms, [&] { secondRan = true; });

    executor.advance(5ms);

    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(second.isActive());
}

TEST(ManualExecutor, DefaultHandleIsInactiveAndCancelDoesNothing) {
    TimerHandle handle;
    EXPECT_FALSE(handle.isActive());
    handle.cancel();
    EXPECT_FALSE(handle.isActive());
}

TEST(ManualExecutor, NegativeDelayCountsAsZero) {
    ManualExecutor executor;
    bool ran = false;
    // No advance is needed: a deadline in the past would be due at once, just like a zero delay.
    executor.postAfter(-5ms, [&] { ran = true; });
    executor.runUntilIdle();
    EXPECT_TRUE(ran);
}

TEST(ManualExecutor, ClockViewFollowsVirtualTimeAndWallTimeCanJumpAlone) {
    const auto wallStart = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1};
    ManualExecutor executor{ContinuousClock::time_point{5s}, wallStart};
    const Clock& clock = executor.clock();
    EXPECT_EQ(clock.now(), ContinuousClock::time_point{5s});
    EXPECT_EQ(clock.wallNow(), wallStart);

    executor.advance(90s);
    EXPECT_EQ(clock.now(), ContinuousClock::time_point{95s});
    EXPECT_EQ(clock.wallNow(), wallStart + 90s);

    // Setting the wall time back leaves the continuous time at 95 s, so timers are unaffected by
    // such a jump. Later advances count on from the new wall time.
    executor.setWallNow(wallStart - 1h);
    EXPECT_EQ(clock.now(), ContinuousClock::time_point{95s});
    EXPECT_EQ(clock.wallNow(), wallStart - 1h);
    executor.advance(1s);
    EXPECT_EQ(clock.wallNow(), wallStart - 1h + 1s);
}

TEST(ManualExecutor, PostsFromOtherThreadsAreAllKept) {
    ManualExecutor executor;
    std::atomic<int> runs = 0;
    {
        // The threads join when the vector is destroyed at the end of this block, so all 4 × 250
        // posts are in before the queue is run.
        std::vector<std::jthread> posters;
        for (int thread = 0; thread < 4; ++thread) {
            posters.emplace_back([&] {
                for (int item = 0; item < 250; ++item) {
                    executor.post([&] { ++runs; });
                }
            });
        }
    }
    EXPECT_EQ(executor.runUntilIdle(), 1000u);
    EXPECT_EQ(runs, 1000);
}

TEST(ManualClock, AdvanceMovesBothTimesAndSettersMoveOne) {
    ManualClock clock{ContinuousClock::time_point{1s}, std::chrono::system_clock::time_point{100s}};
    clock.advance(2s);
    EXPECT_EQ(clock.now(), ContinuousClock::time_point{3s});
    EXPECT_EQ(clock.wallNow(), std::chrono::system_clock::time_point{102s});
    // The wall clock goes back from 102 s to 7 s while the continuous time stays at 3 s.
    clock.setWallNow(std::chrono::system_clock::time_point{7s});
    EXPECT_EQ(clock.now(), ContinuousClock::time_point{3s});
}

TEST(SystemClock, ContinuousTimeNeverGoesBackwards) {
    SystemClock clock;
    const auto first = clock.now();
    // Two readings in a row may be equal, so this allows equality.
    EXPECT_LE(first, clock.now());
    EXPECT_GT(first.time_since_epoch(), 0ns);
}

} // namespace
} // namespace kestrune
