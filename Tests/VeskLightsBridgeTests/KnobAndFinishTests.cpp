/*
 * Tests knob steps on their way from the adapter through a queue to delivery, and the race between
 * a piece of work and its timeout. The knob tests share a hand-driven executor, so a step arrives
 * only once runUntilIdle is called. The race tests replace the timer's sleep with one they
 * control, so they need not wait for real time to pass.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskLightsBridge/FirstToFinish.hpp"
#include "VeskLightsBridge/KnobStepQueue.hpp"
#include "VeskLightsBridge/LightingDeviceTarget.hpp"
#include "VeskLightsBridge/LightingKnobAdapter.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskRules/L10n.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

class LightingKnobAdapterTest : public ::testing::Test {
protected:
    ManualExecutor delivery;
    std::vector<KnobStep> delivered;
    // The callback captures this and writes to delivered, so delivered and the executor are
    // declared before the queue and outlive the fixture's own use of it.
    std::shared_ptr<KnobStepQueue> queue = std::make_shared<KnobStepQueue>(
        delivery, [this](const KnobStep& step) { delivered.push_back(step); });
    std::shared_ptr<LightingDeviceTarget> target =
        std::make_shared<LightingDeviceTarget>(DeviceIdentity{0x3554, 0xFA09, "Receiver"});
    LightingKnobAdapter adapter{queue, target};
};

TEST_F(LightingKnobAdapterTest, StepsReachTheControllerOneByOneInTheirOrderWithoutWaiting) {
    EXPECT_TRUE(adapter.adjustBrightness(1));
    EXPECT_TRUE(adapter.adjustBrightness(1));
    EXPECT_TRUE(adapter.adjustBrightness(-1));
    EXPECT_TRUE(adapter.nextEffect());
    // The calls have already returned true, yet nothing has arrived: acceptance means queued, not
    // delivered.
    EXPECT_TRUE(delivered.empty());

    delivery.runUntilIdle();
    // Steps are not merged: the two +1 steps stay apart and the -1 cancels neither.
    EXPECT_EQ(delivered, (std::vector<KnobStep>{KnobStep::brightness(1), KnobStep::brightness(1),
                                                KnobStep::brightness(-1), KnobStep::nextEffect()}));
}

TEST_F(LightingKnobAdapterTest, AWaiterResumesAfterTheStepsQueuedBeforeItAndNotAfterLaterOnes) {
    bool emptyQueueDone = false;
    adapter.waitUntilDelivered([&] { emptyQueueDone = true; });
    delivery.runUntilIdle();
    EXPECT_TRUE(emptyQueueDone);

    std::vector<std::size_t> seenByWaiter;
    ASSERT_TRUE(adapter.adjustBrightness(2));
    // The waiter notes the count at the moment it resumes. The brightness step makes it 1; the
    // effect queued afterwards brings the total to 2 only later.
    adapter.waitUntilDelivered([&] { seenByWaiter.push_back(delivered.size()); });
    ASSERT_TRUE(adapter.nextEffect());
    delivery.runUntilIdle();
    EXPECT_EQ(seenByWaiter, std::vector<std::size_t>{1});
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(LightingKnobAdapterTest, AKeyboardOtherThanTheReceiverIsRefusedAndNothingIsQueued) {
    // Covers no device at all and one whose product id differs from the receiver's by one, 0xFA0A
    // against 0xFA09.
    for (const auto& device :
         {std::optional<DeviceIdentity>{}, std::optional(DeviceIdentity{0x3554, 0xFA0A, "Cable"})}) {
        target->update(device);
        // Fixes the language, because the refusal is compared word for word below.
        const L10n::LanguageScope english(AppLanguage::english, {});
        for (const ActionResult& result : {adapter.nextEffect(), adapter.adjustBrightness(3)}) {
            ASSERT_FALSE(result);
            ASSERT_NE(result.error().failure(), nullptr);
            EXPECT_EQ(result.error().description(),
                      "The lights only work through the 2.4G receiver. Choose the receiver in Settings.");
        }
    }
    // Runs the executor even after refusals, so that a step queued by mistake would show up in
    // delivered.
    delivery.runUntilIdle();
    EXPECT_TRUE(delivered.empty());
}

// A sleep that only ends when the race stops it, or when the test lets it.
struct HeldSleep {
    // Shared pointers let the sleep function hold the flags itself, while the test reads the same
    // ones through this object.
    std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> stopped = std::make_shared<std::atomic<bool>>(false);

    FirstToFinish::Sleep sleep() const {
        return [release = release, stopped = stopped](std::chrono::nanoseconds, std::stop_token stop) {
            // The requested duration is ignored, so the 5 s passed by the tests never has to
            // elapse.
            while (!release->load() && !stop.stop_requested()) {
                std::this_thread::yield();
            }
            stopped->store(stop.stop_requested());
        };
    }
};

TEST(FirstToFinishTest, WorkThatEndsFirstSettlesAndStopsTheTimer) {
    const HeldSleep held;
    // The release flag stays false, so only a stop request can end this sleep.
    const auto outcome = FirstToFinish::run([](auto done) { done(); }, 5s, held.sleep());
    EXPECT_EQ(outcome, FinishOutcome::settled);
    EXPECT_TRUE(held.stopped->load());
}

TEST(FirstToFinishTest, WorkThatOutlastsTheTimeoutTimesOutAndMayStillEndLater) {
    const HeldSleep held;
    std::move_only_function<void()> pending;
    // Released before the race starts, the sleep returns at once and stands for an elapsed
    // timeout.
    held.release->store(true);
    // Moving done out keeps the work unfinished, and lets it be ended after run has returned.
    const auto outcome = FirstToFinish::run([&](auto done) { pending = std::move(done); }, 5s, held.sleep());
    EXPECT_EQ(outcome, FinishOutcome::timedOut);
    ASSERT_TRUE(pending);
    pending(); // the late end changes nothing and touches nothing freed
}

TEST(FirstToFinishTest, TheSystemSleepEndsEarlyWhenStopped) {
    // With no sleep passed in, the default one is used; the hour makes a sleep that ignores the
    // stop plainly visible.
    const auto outcome = FirstToFinish::run([](auto done) { done(); }, 1h);
    EXPECT_EQ(outcome, FinishOutcome::settled);
}

} // namespace
} // namespace kestrune
