#include "Platform/Executors/SerialExecutor.hpp"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Generous: these waits end as soon as the work is done; the limit only stops a broken executor
// from hanging the run.
constexpr auto patience = 10s;

// The process's threads, as the kernel lists them.
std::size_t threadCount() {
    // The folder has one entry for each thread, and directory_iterator leaves out "." and "..", so
    // the distance is the count.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                  std::filesystem::directory_iterator()));
}

// Until the process has `count` threads; false when the patience ran out first.
bool awaitThreadCount(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (threadCount() != count) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Set by a worker's set-up on the thread it runs on.
thread_local bool workerThreadSetUp = false;

TEST(SerialExecutor, StartsItsThreadWithTheFirstWorkAndNeverAfterShutDown) {
    const std::size_t before = threadCount();
    SerialExecutor idle;
    EXPECT_FALSE(idle.isCurrent());
    EXPECT_EQ(threadCount(), before) << "an executor given no work has no thread";

    SerialExecutor stopped;
    stopped.shutDown();
    stopped.post([] {});
    stopped.postAfter(0ms, [] {});
    EXPECT_EQ(threadCount(), before) << "work posted after the shutdown starts no thread";

    SerialExecutor busy;
    std::promise<void> ran;
    busy.postAfter(1ms, [&] { ran.set_value(); });
    // Once the work has run its thread must exist. The idle and stopped executors are still alive
    // here, so the one extra thread also shows that neither of them has one.
    EXPECT_EQ(ran.get_future().wait_for(patience), std::future_status::ready);
    EXPECT_EQ(threadCount(), before + 1);
}

TEST(SerialExecutor, RunsPostsInOrderOnItsOwnThread) {
    SerialExecutor executor;
    std::vector<int> ran;
    std::promise<bool> onWorker;
    for (int item = 0; item < 100; ++item) {
        // The number is captured by value because the loop moves on before the worker gets to the
        // closure.
        executor.post([&, item] { ran.push_back(item); });
    }
    // Posted last, so its answer means the hundred items before it have run. The future also
    // orders the worker's writes before this thread's reads, which is why the vector needs no
    // lock.
    executor.post([&] { onWorker.set_value(executor.isCurrent()); });

    auto done = onWorker.get_future();
    ASSERT_EQ(done.wait_for(patience), std::future_status::ready);
    EXPECT_TRUE(done.get());
    EXPECT_FALSE(executor.isCurrent());
    ASSERT_EQ(ran.size(), 100u);
    for (int item = 0; item < 100; ++item) {
        EXPECT_EQ(ran[static_cast<std::size_t>(item)], item);
    }
}

TEST(SerialExecutor, TimersRunByDeadlineAndCancelledOnesNever) {
    SerialExecutor executor;
    std::mutex mutex;
    std::vector<std::string> ran;
    const auto record = [&](std::string name) {
        return [&, name] {
            std::lock_guard lock(mutex);
            ran.push_back(name);
        };
    };
    // Holding the worker until everything is queued makes the order depend on deadlines alone,
    // however slowly this thread gets to run.
    std::promise<void> release;
    executor.post([gate = release.get_future()] { gate.wait_for(patience); });
    executor.post(record("now"));
    // Far apart, so that no stall between these lines can swap their deadlines.
    executor.postAfter(200ms, record("late"));
    // Posted after "late" but due before it, so running in order of posting would give the wrong
    // result.
    executor.postAfter(10ms, record("early"));
    // Due between "early" and "late", so it would appear between them if cancelling had no effect.
    TimerHandle cancelled = executor.postAfter(100ms, record("cancelled"));
    std::promise<void> finished;
    // Due after "late", so by the time it runs every recorded timer has had its turn.
    executor.postAfter(210ms, [&] { finished.set_value(); });
    // The worker is still held at the gate, so the timer cannot have run before it is cancelled.
    cancelled.cancel();
    release.set_value();

    ASSERT_EQ(finished.get_future().wait_for(patience), std::future_status::ready);
    std::lock_guard lock(mutex);
    EXPECT_THAT(ran, ElementsAre("now", "early", "late"));
    EXPECT_FALSE(cancelled.isActive());
}

TEST(SerialExecutor, WorkPostedFromTheWorkerRuns) {
    SerialExecutor executor;
    std::promise<void> inner;
    // The inner call comes from the worker itself, so it would hang if posting needed a lock that
    // the worker holds while running work.
    executor.post([&] { executor.postAfter(1ms, [&] { inner.set_value(); }); });
    EXPECT_EQ(inner.get_future().wait_for(patience), std::future_status::ready);
}

TEST(SerialExecutor, DestructionDropsPendingWorkWithoutWaitingForDeadlines) {
    auto ran = std::make_shared<std::atomic<bool>>(false);
    // Declared outside the block, so the handle outlives the executor: the count below also shows
    // that a handle left over does not keep the dropped work alive.
    TimerHandle timer;
    {
        SerialExecutor executor;
        // The closure holds a second reference to the flag, so the count returns to 1 only when
        // the closure is destroyed. A destructor that waited for the deadline would hold the test
        // for an hour.
        timer = executor.postAfter(1h, [ran] { *ran = true; });
    }
    EXPECT_FALSE(*ran);
    EXPECT_EQ(ran.use_count(), 1) << "dropped work must be destroyed with the executor";
}

TEST(SerialExecutor, WorkThatThrowsIsLoggedAndTheWorkerGoesOn) {
    SerialExecutor executor;
    std::promise<void> after;
    executor.post([] { throw std::runtime_error("broken work"); });
    // An int is not a std::exception, so a handler for that type alone would let it escape and end
    // the process.
    executor.post([] { throw 42; });
    executor.postAfter(1ms, [] { throw std::logic_error("broken timer"); });
    executor.postAfter(2ms, [&] { after.set_value(); });
    EXPECT_EQ(after.get_future().wait_for(patience), std::future_status::ready);
}

TEST(SerialExecutor, ShuttingDownFinishesTheRunningItemAndDropsTheRest) {
    SerialExecutor executor;
    std::promise<void> started;
    std::atomic<bool> finished = false;
    std::atomic<int> laterRuns = 0;
    executor.post([&] {
        started.set_value();
        std::this_thread::sleep_for(50ms); // holds the worker while shutDown waits for it
        finished = true;
    });
    executor.post([&] { ++laterRuns; });
    // Without this wait the shutdown could come before the first item starts and drop it too, and
    // the check on the finished flag would fail.
    ASSERT_EQ(started.get_future().wait_for(patience), std::future_status::ready);

    // Returns only after the running item has ended, though the item sleeps 50 ms before it sets
    // the flag. The counter item queued behind it is dropped.
    executor.shutDown();
    EXPECT_TRUE(finished);
    executor.post([&] { ++laterRuns; });
    executor.postAfter(0ms, [&] { ++laterRuns; });
    // Shutting down again is allowed, and the destructor still follows at the end of the test.
    executor.shutDown();
    EXPECT_EQ(laterRuns, 0);
}

TEST(SerialExecutor, AnIdleWorkerEndsAndTheNextPostStartsOneSetUpAfresh) {
    const std::size_t before = threadCount();
    std::atomic<int> setUps = 0;
    SerialExecutor executor({.endsAfterIdle = 0ms, .setUp = [&] {
                                 ++setUps;
                                 workerThreadSetUp = true;
                             }});
    for (int burst = 1; burst <= 2; ++burst) {
        std::promise<bool> ran;
        executor.post([&] { ran.set_value(executor.isCurrent() && workerThreadSetUp); });
        auto onWorker = ran.get_future();
        ASSERT_EQ(onWorker.wait_for(patience), std::future_status::ready);
        EXPECT_TRUE(onWorker.get()) << "burst " << burst << " runs on a thread the executor set up";
        EXPECT_TRUE(awaitThreadCount(before))
            << "with nothing to do, the thread of burst " << burst << " ends";
        EXPECT_EQ(setUps, burst);
    }
}

TEST(SerialExecutor, AWorkerThatMayEndStaysForItsPendingTimers) {
    SerialExecutor executor({.endsAfterIdle = 0ms});
    std::promise<void> timerRan;
    std::promise<void> postRan;
    executor.postAfter(50ms, [&] { timerRan.set_value(); });
    executor.post([&] { postRan.set_value(); });
    EXPECT_EQ(postRan.get_future().wait_for(patience), std::future_status::ready);
    EXPECT_EQ(timerRan.get_future().wait_for(patience), std::future_status::ready)
        << "the timer pending when the worker had nothing else to do runs";
}

TEST(SerialExecutor, PostsThatMeetAWorkerOnItsWayOutRunInOrder) {
    SerialExecutor executor({.endsAfterIdle = 0ms});
    constexpr int posts = 2000;
    std::vector<int> ran;
    std::promise<void> allRan;
    for (int item = 0; item < posts; ++item) {
        executor.post([&, item] {
            ran.push_back(item);
            if (item == posts - 1) {
                allRan.set_value();
            }
        });
        // Gaps in which the worker runs dry and ends, so that posts meet it on its way out.
        if (item % 7 == 0) {
            std::this_thread::yield();
        }
    }
    ASSERT_EQ(allRan.get_future().wait_for(patience), std::future_status::ready);
    std::vector<int> expected(posts);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(ran, expected);
}

} // namespace
} // namespace kestrune
