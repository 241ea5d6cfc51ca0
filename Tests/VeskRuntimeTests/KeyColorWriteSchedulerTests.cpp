/*
 * Drives a KeyColorWriteScheduler through simulated time and checks when it asks its host to write
 * the painted colours. A paint starts a pause; when the pause ends, the scheduler calls the host,
 * which holds the completion callback until the test answers it. Time moves as a test advances the
 * ManualExecutor, so a deadline can be checked one millisecond before it and right on it. The
 * follower's own writes are reported to the scheduler by start and end calls and counted against
 * an hourly share.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskRuntime/KeyLights/KeyColorWriteScheduler.hpp"

#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
constexpr auto pause = KeyColorWriteScheduler::pauseAfterPaint;

// The painted colours' side: each write waits for the test to answer it.
class FakePaintHost final : public PaintedColorWriteHost {
public:
    bool writing = false;
    bool pending = false;
    std::deque<std::move_only_function<void()>> writes;
    int written = 0;

    // Needs a write outstanding, because front() on an empty deque is undefined. The entry leaves
    // the queue and writing is cleared before done() runs, so the callback meets an idle host.
    void answer() {
        auto done = std::move(writes.front());
        writes.pop_front();
        writing = false;
        done();
    }

    bool isWritingKeyColors() const override { return writing; }
    void writePaintedColors(std::move_only_function<void()> done) override {
        ++written;
        writing = true;
        writes.push_back(std::move(done));
    }
    bool paintedColorsArePending() const override { return pending; }
};

struct KeyColorWriteSchedulerTests : ::testing::Test {
    KeyColorWriteSchedulerTests() { writes.setHost(&host); }

    // Declaration order matters: the clock is built from the loop and the scheduler from the
    // clock. Destruction runs backwards, so the scheduler is gone before the host it was given.
    ManualExecutor loop{ContinuousClock::time_point{},
                        std::chrono::sys_days{std::chrono::year{2026} / 3 / 2}};
    SystemKeyColorFollowClock clock{loop, loop.clock()};
    FakePaintHost host;
    KeyColorWriteScheduler writes{clock};
};

TEST_F(KeyColorWriteSchedulerTests, APaintBurstWritesOnceAfterThePauseThatFollowsTheLastPaint) {
    EXPECT_FALSE(writes.isScheduled().value());
    // Each further paint comes 1 ms before the running pause would end and starts it afresh, so
    // five rounds of pause - 1ms pass with no write. The 1 ms still missing after the last paint
    // brings it.
    for (int paint = 0; paint < 5; ++paint) {
        writes.paintDidChange();
        loop.advance(pause - 1ms);
    }
    EXPECT_EQ(host.written, 0);
    EXPECT_TRUE(writes.isScheduled().value());
    loop.advance(1ms);
    EXPECT_EQ(host.written, 1);
    EXPECT_FALSE(writes.isScheduled().value());
    host.answer();
    loop.advance(1h);
    EXPECT_EQ(host.written, 1);
}

// Never two writes side by side: a pause that ends during another write waits one more pause.
TEST_F(KeyColorWriteSchedulerTests, APauseEndingDuringAnyWriteWaitsAnotherPause) {
    struct Case {
        const char* name;
        bool hostWriting;
        bool followerWriting;
    };
    for (const auto& [name, hostWriting, followerWriting] :
         {Case{"the host's", true, false}, Case{"the follower's", false, true}}) {
        FakePaintHost painted;
        painted.writing = hostWriting;
        KeyColorWriteScheduler scheduler(clock);
        scheduler.setHost(&painted);
        if (followerWriting) {
            scheduler.followerWriteDidStart();
        }
        EXPECT_TRUE(scheduler.isWriting()) << name;
        scheduler.paintDidChange();
        // The pause ends three times here, and the running write sends it round again each time.
        // Once that write is over, the next end, four pauses after the paint, writes.
        loop.advance(pause * 3);
        EXPECT_EQ(painted.written, 0) << name;
        EXPECT_TRUE(scheduler.isScheduled().value()) << name;

        painted.writing = false;
        if (followerWriting) {
            scheduler.followerWriteDidEnd(true);
        }
        loop.advance(pause);
        EXPECT_EQ(painted.written, 1) << name;
        EXPECT_FALSE(scheduler.isScheduled().value()) << name;
    }
}

TEST_F(KeyColorWriteSchedulerTests, ColoursPaintedDuringTheWriteGetOneWriteOfTheirOwn) {
    // Painted while the write ran, with no paint after it: the answer schedules the next write.
    writes.paintDidChange();
    loop.advance(pause);
    ASSERT_EQ(host.written, 1);
    host.pending = true;
    host.answer();
    EXPECT_TRUE(writes.isScheduled().value());
    loop.advance(pause);
    EXPECT_EQ(host.written, 2);

    // A paint during the write already waits for its pause: the answer adds nothing.
    writes.paintDidChange();
    // Half a pause, the answer, then the other half less 1 ms. Were the answer to restart the
    // pause, the third write would come half a pause too late for the checks below.
    loop.advance(pause / 2);
    host.answer();
    loop.advance(pause / 2 - 1ms);
    EXPECT_EQ(host.written, 2) << "the paint's own pause runs on";
    loop.advance(1ms);
    EXPECT_EQ(host.written, 3);

    // Colours the write left as they are on the keyboard: nothing more.
    host.pending = false;
    host.answer();
    loop.advance(1h);
    EXPECT_EQ(host.written, 3);
    EXPECT_FALSE(writes.isScheduled().value());
}

TEST_F(KeyColorWriteSchedulerTests, CancelDropsTheWaitingWriteAndALaterPaintStartsAgain) {
    writes.paintDidChange();
    loop.advance(pause / 2);
    writes.cancel();
    EXPECT_FALSE(writes.isScheduled().value());
    loop.advance(1h);
    EXPECT_EQ(host.written, 0);

    writes.paintDidChange();
    loop.advance(pause);
    EXPECT_EQ(host.written, 1);
}

// The follower's share counts the writes that reached the flash in the last hour, sliding.
TEST_F(KeyColorWriteSchedulerTests, TheFollowersShareCountsWritesThatReachedTheFlashWithinTheHour) {
    KeyColorWriteScheduler scheduler(clock, 2);
    scheduler.setHost(&host);
    const auto write = [&](bool reachedFlash) {
        scheduler.followerWriteDidStart();
        EXPECT_TRUE(scheduler.isWriting());
        scheduler.followerWriteDidEnd(reachedFlash);
        EXPECT_FALSE(scheduler.isWriting());
    };
    // With a share of 2, the writes at 0 and 10 minutes count and the refused one does not. At 60
    // minutes less 1 ms the first is still inside the window; at exactly 60 minutes it has left
    // and one place is free.
    write(true);
    loop.advance(10min);
    write(false);
    EXPECT_FALSE(scheduler.isFollowerShareUsedUp()) << "a refused write does not count";
    write(true);
    EXPECT_TRUE(scheduler.isFollowerShareUsedUp());
    loop.advance(50min - 1ms);
    EXPECT_TRUE(scheduler.isFollowerShareUsedUp());
    loop.advance(1ms);
    EXPECT_FALSE(scheduler.isFollowerShareUsedUp()) << "the first write left the window";
    EXPECT_EQ(KeyColorWriteScheduler::followerWritesPerHour, 50);
}

TEST_F(KeyColorWriteSchedulerTests, AWriteAnsweredAfterTheSchedulerIsGoneDoesNothing) {
    {
        KeyColorWriteScheduler shortLived(clock);
        shortLived.setHost(&host);
        shortLived.paintDidChange();
        loop.advance(pause);
        ASSERT_EQ(host.written, 1);
        // Two things outlive the scheduler: an unanswered write and a running pause. With pending
        // set, a live scheduler would write again after the answer, so a count that stays at 1
        // shows that neither had an effect.
        shortLived.paintDidChange();
    }
    host.pending = true;
    host.answer();
    loop.advance(1h);
    EXPECT_EQ(host.written, 1);
}

} // namespace
} // namespace kestrune
