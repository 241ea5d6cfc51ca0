#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Hid/Linux/MainLoopGuard.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// The guard's thread is real, so the test waits for it within a bound.
TEST(MainLoopGuardTest, CallsOnStallOnceWhenTheMainLoopStopsAnsweringAndNotWhileItAnswers) {
    ManualExecutor mainLoop;
    std::atomic<int> stalls = 0;
    int recoveries = 0;
    MainLoopGuard guard(mainLoop, 10ms, 400ms, [&] { ++stalls; }, [&] { ++recoveries; });

    // An answering loop: no stall however long it runs.
    const auto answeringUntil = std::chrono::steady_clock::now() + 600ms;
    while (std::chrono::steady_clock::now() < answeringUntil) {
        mainLoop.runUntilIdle();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(stalls, 0);
    EXPECT_EQ(recoveries, 0);

    // The loop hangs: one stall, however long it hangs.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (stalls == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(stalls, 1);

    // Once it answers again, it hears so at once, on the loop, and a later hang is a new stall.
    mainLoop.runUntilIdle();
    EXPECT_EQ(recoveries, 1);
    std::this_thread::sleep_for(30ms);
    mainLoop.runUntilIdle();
    const auto second = std::chrono::steady_clock::now() + 5s;
    while (stalls == 1 && std::chrono::steady_clock::now() < second) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(stalls, 2);
}

TEST(MainLoopGuardTest, WithNothingToGuardItNeitherPostsNorStalls) {
    ManualExecutor mainLoop;
    std::atomic<int> stalls = 0;
    MainLoopGuard guard(mainLoop, 10ms, 400ms, [&] { ++stalls; });
    guard.setWatching(false);
    mainLoop.runUntilIdle();
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(stalls, 0);
    // Nothing was posted meanwhile: an idle application is not woken.
    EXPECT_EQ(mainLoop.runUntilIdle(), 0U);

    // Watching again, the silence before counts for nothing; a hang from then on does.
    guard.setWatching(true);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(stalls, 0);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (stalls == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(stalls, 1);
}

} // namespace
} // namespace kestrune
