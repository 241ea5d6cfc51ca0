/*
 * Checks how ScrollSmoother spreads a scroll over time. A call to add on an idle smoother posts a
 * first share at once, keeps the rest as pending and arms a step on the executor; later steps post
 * shares of the remainder until nothing is left. The executor decides when a step runs, and the
 * clock tells the smoother how much time has passed. The poster double records the amounts in
 * whole pixels, so the tests can check that they add up exactly to the request.
 */
#include "EngineDoubles.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskEngine/ScrollSmoother.hpp"

#include <gtest/gtest.h>
#include <numeric>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using test::RecordingPoster;

class ScrollSmootherTest : public ::testing::Test {
protected:
    // Runs the glide to its end and gives the total posted down and right, first share included.
    RecordingPoster::Scroll total() {
        loop.advance(2s);
        RecordingPoster::Scroll sum{0, 0};
        for (const auto& scroll : poster.scrolls) {
            sum.down += scroll.down;
            sum.right += scroll.right;
        }
        return sum;
    }

    ManualExecutor loop;
    test::RecordingPoster poster;
    ScrollSmoother smoother{poster, loop, loop.clock()};
};

TEST_F(ScrollSmootherTest, FirstShareAtOnceThenTheRestGlidesOut) {
    ASSERT_TRUE(smoother.add(40, ScrollAxis::vertical));
    // About 21.19 percent goes out first, rounded up: 40 × 0.2119 is 8.48, so 9 pixels are posted
    // and 31 remain.
    EXPECT_EQ(poster.scrolls, (std::vector<RecordingPoster::Scroll>{{9, 0}}));
    EXPECT_TRUE(smoother.isGliding());
    EXPECT_EQ(total(), (RecordingPoster::Scroll{40, 0}));
    EXPECT_FALSE(smoother.isGliding());
    // More than five posts show that the remainder was spread out and not sent in one jump.
    EXPECT_GT(poster.scrolls.size(), 5U);
}

TEST_F(ScrollSmootherTest, OnePixelArmsNothing) {
    ASSERT_TRUE(smoother.add(1, ScrollAxis::vertical));
    // The share of a single pixel rounds up to the whole pixel, so nothing is pending and no task
    // is left on the loop.
    EXPECT_EQ(poster.scrolls, (std::vector<RecordingPoster::Scroll>{{1, 0}}));
    EXPECT_FALSE(smoother.isGliding());
    EXPECT_EQ(loop.pendingCount(), 0U);
}

TEST_F(ScrollSmootherTest, ReversalReplacesLimitClampsAndAxesGlideTogether) {
    ASSERT_TRUE(smoother.add(38, ScrollAxis::vertical)); // 9 posted, 29 pending
    ASSERT_TRUE(smoother.add(-40, ScrollAxis::vertical));
    // A change of direction drops the 29 pixels still pending instead of adding up to -11. With a
    // glide already under way, add posts no first share.
    EXPECT_EQ(smoother.pending(), (ScrollPending{-40, 0}));
    ASSERT_TRUE(smoother.add(600, ScrollAxis::horizontal));
    ASSERT_TRUE(smoother.add(600, ScrollAxis::horizontal));
    // The two additions make 1200, which is held to the limit of 800; the vertical axis is
    // untouched.
    EXPECT_EQ(smoother.pending(), (ScrollPending{-40, 800}));
    loop.advance(ScrollSmoother::stepInterval);
    // One step carries both axes in a single post, hence two posts in total and not three.
    ASSERT_EQ(poster.scrolls.size(), 2U);
    EXPECT_LT(poster.scrolls[1].down, 0);
    EXPECT_GT(poster.scrolls[1].right, 0);
    // The 9 pixels posted before the reversal cannot be taken back, so the vertical sum is 9 - 40
    // = -31.
    EXPECT_EQ(total(), (RecordingPoster::Scroll{9 - 40, 800}));
}

TEST(ScrollSmootherTimingTest, ALateStepTakesTheShareOfTheLongestInterval) {
    // The main loop was busy: the step runs 0.2 s after it was armed, and counts as 0.05 s.
    ManualExecutor loop;
    ManualClock clock;
    test::RecordingPoster poster;
    ScrollSmoother smoother{poster, loop, clock};
    ASSERT_TRUE(smoother.add(100, ScrollAxis::vertical)); // ceil(21.19) posted, 78 pending
    // The smoother reads this separate clock. Advancing the loop only makes the armed step run and
    // adds nothing to the 200 ms.
    clock.advance(200ms);
    loop.advance(ScrollSmoother::stepInterval);
    EXPECT_EQ(poster.scrolls, (std::vector<RecordingPoster::Scroll>{{22, 0}, {60, 0}})); // ceil(78 × 0.76)
}

TEST_F(ScrollSmootherTest, CancelStopsAndALaterAddStartsAfresh) {
    ASSERT_TRUE(smoother.add(200, ScrollAxis::vertical));
    loop.advance(ScrollSmoother::stepInterval);
    const std::size_t posted = poster.scrolls.size();
    smoother.cancel();
    loop.advance(1s);
    EXPECT_EQ(poster.scrolls.size(), posted);
    EXPECT_EQ(smoother.pending(), ScrollPending{});
    ASSERT_TRUE(smoother.add(40, ScrollAxis::vertical));
    // The new glide begins with its own first share of 9, so nothing of the cancelled 200 was
    // carried over.
    EXPECT_EQ(poster.scrolls.back(), (RecordingPoster::Scroll{9, 0}));
}

TEST_F(ScrollSmootherTest, FailuresCancelTheGlide) {
    std::vector<ActionError> reported;
    smoother.setOnFailure([&](const ActionError& error) { reported.push_back(error); });
    ASSERT_TRUE(smoother.add(200, ScrollAxis::vertical));
    // The first share has already gone out, so the next failure happens in a step on the loop. No
    // caller is waiting there, and the error goes to the callback.
    poster.failWith = ActionFailure::accessibilityDenied();
    loop.advance(1s);
    // A single report, although a second holds many steps: the first failure ends the glide and
    // drops the remainder.
    EXPECT_EQ(reported, std::vector<ActionError>{ActionFailure::accessibilityDenied()});
    EXPECT_FALSE(smoother.isGliding());
    EXPECT_EQ(smoother.pending(), ScrollPending{});

    // A failure of the first share is returned to the caller and not sent to the callback as well,
    // so the count below stays at one.
    const ActionResult immediate = smoother.add(200, ScrollAxis::vertical);
    ASSERT_FALSE(immediate);
    EXPECT_EQ(immediate.error(), ActionError(ActionFailure::accessibilityDenied()));
    EXPECT_FALSE(smoother.isGliding());
    EXPECT_EQ(reported.size(), 1U);
}

TEST_F(ScrollSmootherTest, AStepArmedBeforeTheSmootherWentAwayDoesNothing) {
    ManualExecutor other;
    {
        ScrollSmoother shortLived{poster, other, other.clock()};
        ASSERT_TRUE(shortLived.add(200, ScrollAxis::vertical));
    }
    const std::size_t posted = poster.scrolls.size();
    // The executor outlives the smoother and still holds its armed step, which must notice that
    // its owner is gone and post nothing.
    other.advance(1s);
    EXPECT_EQ(poster.scrolls.size(), posted);
}

TEST(ScrollPendingTest, MergeAndShare) {
    // The arguments are the pending amount, the added amount and the limit. An opposite sign
    // replaces the pending amount, while the same sign adds up and is held to the limit, as 700 +
    // 600 becomes 800.
    EXPECT_EQ(ScrollPending::merged(30, -40, 800), -40);
    EXPECT_EQ(ScrollPending::merged(0, -40, 800), -40);
    EXPECT_EQ(ScrollPending::merged(-30, -40, 800), -70);
    EXPECT_EQ(ScrollPending::merged(700, 600, 800), 800);
    EXPECT_EQ(ScrollPending::share(0, 0.5), 0);
    // Rounding goes away from zero, so scrolling up behaves like scrolling down: -8.48 becomes -9.
    EXPECT_EQ(ScrollPending::share(-40, ScrollSmoother::firstStepFraction), -9);
    // A share is at least one pixel while something is pending, so a glide comes to an end, and it
    // does not exceed what is pending even for a fraction of 2.
    EXPECT_EQ(ScrollPending::share(3, 0), 1);
    EXPECT_EQ(ScrollPending::share(3, 2), 3);
}

} // namespace
} // namespace kestrune
