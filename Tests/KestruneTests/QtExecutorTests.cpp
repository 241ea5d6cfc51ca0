/*
 * Runs an executor on Qt's event loop and checks the order, timing and lifetime of the work given
 * to it. Posted closures and timers wait until a test turns the loop with pumpEvents, mostly
 * through eventually, which repeats it until a condition holds. Because the work runs on the
 * test's own thread, the closures can write to plain locals.
 */
#include "Kestrune/QtExecutor.hpp"
#include "Support/Eventually.hpp"

#include <QCoreApplication>
#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::eventually;

// One turn of the loop, limited to about 5 ms, so that eventually can check its condition between
// turns.
const auto pumpEvents = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); };

TEST(QtExecutor, RunsPostsInOrderOnTheGuiThreadWhateverThreadPosted) {
    QtExecutor executor;
    std::vector<int> ran;
    std::atomic<bool> allOnGuiThread = true;
    std::thread poster([&] {
        for (int item = 0; item < 50; ++item) {
            // The item is captured by value, as the loop variable has moved on by the time the
            // closure runs.
            executor.post([&, item] {
                allOnGuiThread = allOnGuiThread && executor.isCurrent();
                ran.push_back(item);
            });
        }
    });
    // Once the thread is joined all 50 posts are queued and none can still be on its way, which
    // makes the empty check below meaningful.
    poster.join();
    // Nothing runs until the event loop turns.
    EXPECT_TRUE(ran.empty());

    ASSERT_TRUE(eventually([&] { return ran.size() == 50; }, pumpEvents));
    EXPECT_TRUE(allOnGuiThread);
    for (int item = 0; item < 50; ++item) {
        EXPECT_EQ(ran[static_cast<std::size_t>(item)], item);
    }
}

TEST(QtExecutor, TimersRunByDeadlineNotBeforeItAndCancelledOnesNever) {
    QtExecutor executor;
    std::vector<std::string> ran;
    // The inner closure copies the name, because the parameter is gone when record returns.
    const auto record = [&](std::string name) { return [&, name] { ran.push_back(name); }; };
    // Taken before the timers are armed, so a timer that keeps its 30 ms can never measure less
    // from here.
    const auto start = ContinuousClock::now();
    ContinuousClock::time_point earlyAt;
    executor.postAfter(150ms, record("late"));
    executor.postAfter(30ms, [&] {
        earlyAt = ContinuousClock::now();
        ran.push_back("early");
    });
    TimerHandle cancelled = executor.postAfter(60ms, record("cancelled"));
    // A deadline 5 ms in the past is due at once and sorts ahead of "now", although that is posted
    // right after it.
    executor.postAfter(-5ms, record("negative"));
    executor.post(record("now"));
    cancelled.cancel();

    // Four of the five entries are expected. "late" at 150 ms is the last, so a "cancelled" timer
    // still alive at 60 ms would have shown up before it.
    ASSERT_TRUE(eventually([&] { return ran.size() == 4; }, pumpEvents));
    EXPECT_THAT(ran, ElementsAre("negative", "now", "early", "late"));
    EXPECT_GE(earlyAt - start, 30ms);
    EXPECT_FALSE(cancelled.isActive());
}

// Each step is queued by the one before it: the post makes steps 1, its timer 2, and the timer's
// own post 3.
TEST(QtExecutor, WorkPostedFromWorkAndTimersArmedFromWorkRun) {
    QtExecutor executor;
    int steps = 0;
    executor.post([&] {
        ++steps;
        executor.postAfter(5ms, [&] {
            ++steps;
            executor.post([&] { ++steps; });
        });
    });
    EXPECT_TRUE(eventually([&] { return steps == 3; }, pumpEvents));
}

TEST(QtExecutor, KeepsHowLateTheWorkItRanCameAtMost) {
    QtExecutor executor;
    bool ran = false;
    // One item that holds the loop keeps the next one waiting at least as long.
    executor.post([] { std::this_thread::sleep_for(60ms); });
    // Due as soon as it is posted, but it waits behind the 60 ms sleep, so its delay is at least
    // that long.
    executor.post([&] { ran = true; });
    ASSERT_TRUE(eventually([&] { return ran; }, pumpEvents));
    EXPECT_GE(executor.longestDelay(), 60ms);

    executor.forgetDelays();
    EXPECT_EQ(executor.longestDelay(), 0ms);

    // What fell due before the count started does not count when it runs late.
    ran = false;
    executor.post([&] { ran = true; });
    std::this_thread::sleep_for(60ms);
    // The item is already 60 ms late here. Its delay counts from this call on, so only the short
    // wait for the loop remains.
    executor.forgetDelays();
    ASSERT_TRUE(eventually([&] { return ran; }, pumpEvents));
    EXPECT_LT(executor.longestDelay(), 60ms);
}

TEST(QtExecutor, DestructionDropsPendingWorkWithoutRunningIt) {
    // The flags are shared with the closures, so they can be read after the executor and its work
    // are gone.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    auto destroyed = std::make_shared<std::atomic<bool>>(false);
    TimerHandle timer;
    {
        QtExecutor executor;
        // Sets its flag when the closure that owns it is destroyed. Held by a unique_ptr, it
        // cannot be copied along with the closure, so the flag speaks for the one queued item.
        struct Witness {
            std::shared_ptr<std::atomic<bool>> destroyed;
            ~Witness() {
                if (destroyed) {
                    *destroyed = true;
                }
            }
        };
        executor.post([ran, witness = std::make_unique<Witness>(destroyed)] { *ran = true; });
        // An hour is too long to fall due during the test, and the handle, declared outside the
        // block, outlives the executor.
        timer = executor.postAfter(1h, [ran] { *ran = true; });
    }
    EXPECT_TRUE(*destroyed);
    // The wake-up it had queued finds no executor and does nothing.
    for (int turn = 0; turn < 5; ++turn) {
        pumpEvents();
    }
    EXPECT_FALSE(*ran);
}

} // namespace
} // namespace kestrune
