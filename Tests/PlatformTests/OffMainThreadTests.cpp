#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Executors/OffMainThread.hpp"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>

namespace kestrune {
namespace {

// The caller's executor: work runs when the test says so, and the test can wait for the post.
class CallerExecutor final : public Executor {
public:
    void post(Work work) override {
        inner_.post(std::move(work));
        posted_.set_value();
    }
    TimerHandle postAfter(std::chrono::nanoseconds delay, Work work) override {
        return inner_.postAfter(delay, std::move(work));
    }

    void waitForPost() { posted_.get_future().wait(); }
    std::size_t runUntilIdle() { return inner_.runUntilIdle(); }

private:
    ManualExecutor inner_;
    std::promise<void> posted_;
};

TEST(OffMainThreadTests, RunsTheWorkOnceElsewhereAndHandsBackItsValue) {
    CallerExecutor caller;
    std::atomic<int> runs = 0;
    std::thread::id workThread;
    std::optional<std::string> received;

    OffMainThread::run(
        caller,
        [&] {
            ++runs;
            workThread = std::this_thread::get_id();
            return std::string("apps");
        },
        [&](std::string value) { received = std::move(value); });

    caller.waitForPost();
    EXPECT_FALSE(received.has_value()); // delivered on the caller's executor, not the worker
    EXPECT_EQ(caller.runUntilIdle(), 1U);
    EXPECT_EQ(received, "apps");
    EXPECT_EQ(runs, 1);
    EXPECT_NE(workThread, std::this_thread::get_id());
}

TEST(OffMainThreadTests, MoveOnlyValuesCrossThreads) {
    CallerExecutor caller;
    std::unique_ptr<int> received;
    OffMainThread::run(
        caller, [] { return std::make_unique<int>(7); },
        [&](std::unique_ptr<int> value) { received = std::move(value); });
    caller.waitForPost();
    caller.runUntilIdle();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(*received, 7);
}

TEST(OffMainThreadTests, WorkThatThrowsHandsNothingBackAndLaterWorkStillRuns) {
    CallerExecutor caller;
    bool completed = false;
    OffMainThread::run(
        caller, []() -> int { throw std::runtime_error("listing failed"); }, [&](int) { completed = true; });
    std::string value;
    OffMainThread::run(caller, [] { return std::string("later"); }, [&](std::string got) { value = got; });
    caller.waitForPost();
    caller.runUntilIdle();
    EXPECT_FALSE(completed);
    EXPECT_EQ(value, "later");
}

// In a child process, since the shared worker stays stopped for the rest of the process.
TEST(OffMainThreadTests, ShuttingDownLeavesNoBackgroundWorkRunning) {
    // The shared worker may have been started by an earlier test, and a forked child has no copy of
    // that thread: the child must start afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<bool> finished = false;
            std::promise<void> started;
            OffMainThread::background().post([&] {
                started.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                finished = true;
            });
            started.get_future().wait();
            OffMainThread::shutDown();
            bool ranAfter = false;
            // Dropped at once: there is no worker left to run it.
            OffMainThread::background().post([&] { ranAfter = true; });
            std::exit(finished && !ranAfter ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kestrune
