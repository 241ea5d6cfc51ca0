#include "Platform/ManualExecutor.hpp"
#include "Platform/OffMainThread.hpp"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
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

} // namespace
} // namespace kestrune
