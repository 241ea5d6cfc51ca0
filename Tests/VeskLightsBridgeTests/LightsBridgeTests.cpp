// The lights bridge end to end: the real controller, client and on-demand channel over the simulated
// receiver, on worker threads; answers are awaited with a bound.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskBattery/BatteryReader.hpp"
#include "VeskLighting/Channel/OnDemandLightingTransport.hpp"
#include "VeskLighting/Control/LightingController.hpp"
#include "VeskLighting/Control/LightingControllerClock.hpp"
#include "VeskLightsBridge/KeyLightsService.hpp"
#include "VeskLightsBridge/LightingDeviceTarget.hpp"
#include "VeskLightsBridge/LightingKnobAdapter.hpp"
#include "VeskLightsBridge/LightsBridge.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskLightsBridge/LightsFailureRelay.hpp"
#include "VeskLightsBridge/LightsService.hpp"
#include "VeskRules/L10n.hpp"

#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// The identity the bridge is built with. The tests below move the target away from it, to product
// 0xFA0A or to no device, to see the lights become unavailable.
const DeviceIdentity receiver{0x3554, 0xFA09, "Vesk R38 Receiver"};

// Takes the future by value because get() uses up its shared state. A wait longer than 20 s is
// recorded as a failure of the test that asked. That bound is far above the 500 ms send timeout
// and the 1 s given to the bridge.
template <class T> T awaited(std::future<T> future) {
    EXPECT_EQ(future.wait_for(20s), std::future_status::ready);
    return future.get();
}

class LightsBridgeTest : public ::testing::Test {
protected:
    // Declaration order matters: members are destroyed in reverse, so the bridge goes first, while
    // the simulator and the timers whose addresses its channel opener uses still exist. The
    // bridge's initializer also reads the members above it, so it has to stay last.
    SimulatedReceiver simulated;
    SerialExecutor timers;
    SerialExecutor mainLoop;
    SerialExecutor lighting;
    SerialExecutor worker;
    SerialExecutor channel;
    SerialExecutor service;
    SerialExecutor knob;
    testing::TemporaryFolder folder;
    std::unique_ptr<LightsBridge> bridge = std::make_unique<LightsBridge>(
        LightsBridge::Executors{mainLoop, lighting, worker, channel, service, knob}, receiver,
        LightingSnapshotStore(folder.path()), std::make_shared<SystemLightingClock>(lighting), 1s,
        [this](std::shared_ptr<LightingChannelGate> gate, std::shared_ptr<LightingDeviceTarget> target) {
            // The opener gets a function that reads the target, not a copy of the identity, so a
            // later update() of the target changes what that function returns.
            return OnDemandLightingTransport::create(
                lighting, channel, std::move(gate), OnDemandLightingTransport::defaultIdleTime,
                OnDemandLightingTransport::receiverOpener(
                    [target] { return target->current(); },
                    HIDChannelEnvironment{.bus = &simulated, .timers = &timers, .sendTimeout = 500ms}));
        });

    // Turns the callback answer into a blocking call. std::promise can only be moved, so a shared
    // pointer holds it: the callback stays copyable and the promise lives as long as either side
    // needs it.
    KeyboardLightsState snapshot() {
        auto promise = std::make_shared<std::promise<KeyboardLightsState>>();
        bridge->service()->snapshot(
            [promise](KeyboardLightsState answer) { promise->set_value(std::move(answer)); });
        return awaited(promise->get_future());
    }
    // Requests an effect together with its values and returns the whole state the service answers
    // with, so a test can check the status, the settings and the remembered values of one answer.
    KeyboardLightsState apply(LightsSettings settings) {
        auto promise = std::make_shared<std::promise<KeyboardLightsState>>();
        bridge->service()->apply(
            settings, [promise](KeyboardLightsState answer) { promise->set_value(std::move(answer)); });
        return awaited(promise->get_future());
    }
    KeyLightApplyResult paint(const KeyLightPlan& plan) {
        auto promise = std::make_shared<std::promise<KeyLightApplyResult>>();
        bridge->keyLights()->apply(
            plan, [promise](KeyLightApplyResult answer) { promise->set_value(std::move(answer)); });
        return awaited(promise->get_future());
    }

    // Block writes the keyboard was sent: runs of write-block reports, resends included.
    int blockWrites() const {
        // Counts runs, not reports: outgoing commands 04 04 04 07 04 give 2. The starting -1
        // equals no command byte, so a log that opens with 04 counts its first run.
        int writes = 0;
        int previous = -1;
        for (const auto& entry : simulated.log()) {
            // Replies are skipped before `previous` is touched; otherwise a confirmation between
            // two packets would split one block write into several.
            if (entry.direction != SimulatedReceiver::Direction::out) {
                continue;
            }
            const int command = entry.bytes[1];
            writes += command == 0x04 && previous != 0x04 ? 1 : 0;
            previous = command;
        }
        return writes;
    }
};

TEST_F(LightsBridgeTest, APanelRequestOfSeveralChangesIsWrittenOnceAndShowsWhatTheKeyboardKeeps) {
    const KeyboardLightsState before = snapshot();
    ASSERT_EQ(before.status, LightsStatus::connected());
    // Taken after the first read, so the differences below measure only what apply() sends.
    const int writesBefore = blockWrites();

    const LightsSettings request{2, {9, 4, 6}};
    const KeyboardLightsState after = apply(request);

    EXPECT_EQ(after.status, LightsStatus::connected());
    EXPECT_EQ(after.settings, request);
    EXPECT_EQ(after.remembered.at(2), request.values);
    // Effect, brightness, speed and colour travel in the same block, so a request that changes
    // several of them costs one write.
    EXPECT_EQ(blockWrites() - writesBefore, 1);
    // Asks again instead of trusting the answer to apply(), so the values have to hold beyond the
    // request that set them.
    EXPECT_EQ(snapshot().settings, request);
    // The answer has already arrived here, so a count above 0 would mean the request still held
    // its screen write, and the relay drops failures while one is held.
    EXPECT_EQ(bridge->failures()->screenWrites(), 0);

    // Asking for what the keyboard has writes nothing.
    EXPECT_EQ(apply(request).settings, request);
    EXPECT_EQ(blockWrites() - writesBefore, 1);
}

// The service words its answers on its own thread, in the process language: Portuguese here.
TEST_F(LightsBridgeTest, AWriteTheKeyboardDoesNotKeepIsAFailureWithWhatItHasNow) {
    const KeyboardLightsState before = snapshot();
    // The simulated keyboard accepts the packets but does not keep them, so only reading the block
    // back can tell this from a success.
    simulated.setFaults({.forgetsWrites = true});
    const KeyboardLightsState after = apply({2, {9, 4, 6}});
    EXPECT_EQ(after.status, LightsStatus::failed(std::string(LightsBridgeText::readBackDiffers)));
    EXPECT_EQ(after.settings, before.settings);
    EXPECT_EQ(bridge->failures()->screenWrites(), 0);
}

TEST_F(LightsBridgeTest, AnAsleepKeyboardOrAnotherDeviceIsUnavailableWithTheLastValues) {
    // This read has to succeed first: it supplies the last values that the unavailable answers
    // must still carry.
    const KeyboardLightsState known = snapshot();
    simulated.setFaults({.keyboardAsleep = true});
    // Compares the whole state with only the status replaced, so a lost setting or remembered
    // value fails here too.
    EXPECT_EQ(snapshot(), known.withStatus(LightsStatus::unavailable()));
    EXPECT_EQ(apply({2, {1, 1, 1}}), known.withStatus(LightsStatus::unavailable()));
    EXPECT_EQ(bridge->failures()->screenWrites(), 0);

    // With the faults cleared the keyboard would answer again, so the refusal that follows can
    // only come from the changed target.
    simulated.setFaults({});
    bridge->target()->update(DeviceIdentity{0x3554, 0xFA0A, "Vesk R38"});
    EXPECT_FALSE(bridge->supportsLights());
    simulated.clearLog();
    EXPECT_EQ(apply({2, {1, 1, 1}}).status, LightsStatus::unavailable());
    // An empty log shows that the request was turned down before any report went out, not after a
    // failed attempt.
    EXPECT_TRUE(simulated.log().empty());
}

TEST_F(LightsBridgeTest, PerKeyModeCannotBeRequestedFromThePanel) {
    snapshot();
    // 21 is the number a snapshot reports for per-key mode. It can be shown, but a request for it
    // is answered with this failure.
    EXPECT_EQ(apply(LightsSettings{21}).status, LightsStatus::failed("O modo por tecla não é suportado."));
}

TEST_F(LightsBridgeTest, KeyColoursArePaintedAndCountedByLED) {
    KeyLightPlan plan;
    plan.assignments = {{KeyControl::f1, {255, 0, 0}}, {KeyControl::knobPress, {0, 255, 0}}};
    plan.boardAssignments = {{LightKey::f1, {0, 0, 255}}, {LightKey::esc, {0, 0, 255}}};
    // Four assignments light two LEDs: F1 appears in both lists and counts once, Esc counts once,
    // and the knob press has no LED, as the knob-only plan below shows with its 0.
    EXPECT_EQ(paint(plan), KeyLightApplyResult(KeyLightApplyResult::Applied{2}));
    EXPECT_EQ(bridge->failures()->screenWrites(), 0);

    KeyLightPlan knobOnly;
    knobOnly.assignments = {{KeyControl::knobPress, {0, 255, 0}}};
    simulated.clearLog();
    EXPECT_EQ(paint(knobOnly), KeyLightApplyResult(KeyLightApplyResult::Applied{0}));
    // A plan that reaches no LED still counts as applied, and does so without any traffic.
    EXPECT_TRUE(simulated.log().empty());

    simulated.setFaults({.keyboardAsleep = true});
    EXPECT_EQ(paint(plan), KeyLightApplyResult(KeyLightApplyResult::Unavailable{}));

    // With no device chosen the answer is a failure that tells the user what to do, unlike the
    // sleeping keyboard above, which is merely unavailable.
    bridge->target()->update(std::nullopt);
    // Has to stay alive until the answer is back, because the sentence is put into words on the
    // service's thread.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(paint(plan),
              KeyLightApplyResult(KeyLightApplyResult::Failed{
                  "The lights only work through the 2.4G receiver. Choose the receiver in Settings."}));
    EXPECT_EQ(bridge->failures()->screenWrites(), 0);
}

TEST_F(LightsBridgeTest, AKnobStepThatFailsReachesTheLastingFailureNotice) {
    // Both objects are shared with the handler, which may still be called after this test body has
    // returned.
    auto failed = std::make_shared<std::promise<std::string>>();
    auto announced = std::make_shared<std::atomic<int>>(0);
    bridge->failures()->connect([failed, announced](const std::string& message) {
        // Setting a promise twice throws, so only the first message is passed on, however many
        // failures follow.
        if (announced->fetch_add(1) == 0) {
            failed->set_value(message);
        }
    });
    snapshot();
    simulated.setFaults({.silent = true});
    // True means that the step was taken, not that it was written. The silent keyboard makes it
    // fail later, and no screen request is there to report it, so the relay has to.
    ASSERT_TRUE(bridge->knob()->adjustBrightness(1));
    EXPECT_FALSE(awaited(failed->get_future()).empty());
}

TEST_F(LightsBridgeTest, FinishingAtQuitSettlesOnceTheQueuedStepsAreWritten) {
    snapshot();
    // With nothing queued, finishing settles as well; quitting does not depend on a pending step.
    EXPECT_EQ(bridge->finishPendingWrites(LightsBridge::quitTimeout), FinishOutcome::settled);

    ASSERT_TRUE(bridge->knob()->nextEffect());
    const auto effectBefore = simulated.block()[10];
    // Returns once the queued step is written, so the block can be compared on the next line
    // without waiting for anything else.
    EXPECT_EQ(bridge->finishPendingWrites(LightsBridge::quitTimeout), FinishOutcome::settled);
    EXPECT_NE(simulated.block()[10], effectBefore);
}

TEST_F(LightsBridgeTest, OnceQuittingBeganAStepUnderWayIsWrittenButNoWriteBeginsAfterIt) {
    snapshot();
    ASSERT_TRUE(bridge->knob()->nextEffect());
    const auto effectBefore = simulated.block()[10];
    // Comes after the step was accepted: that step must still reach the keyboard, while later ones
    // are refused.
    bridge->refuseNewWrites();
    EXPECT_EQ(bridge->finishPendingWrites(LightsBridge::quitTimeout), FinishOutcome::settled);
    EXPECT_NE(simulated.block()[10], effectBefore);

    simulated.clearLog();
    // Naming the receiver again must not lift the refusal, so supportsLights() stays false at the
    // end although the target is right.
    bridge->target()->update(receiver);
    EXPECT_FALSE(bridge->knob()->nextEffect());
    EXPECT_EQ(apply({2, {1, 1, 1}}).status, LightsStatus::unavailable());
    KeyLightPlan plan;
    plan.assignments = {{KeyControl::f1, {255, 0, 0}}};
    // Pins only that the F1 colour is not reported as applied; which refusal comes back is left
    // open.
    EXPECT_NE(paint(plan), KeyLightApplyResult(KeyLightApplyResult::Applied{1}));
    EXPECT_EQ(bridge->finishPendingWrites(LightsBridge::quitTimeout), FinishOutcome::settled);
    EXPECT_TRUE(simulated.log().empty());
    EXPECT_FALSE(bridge->supportsLights());
}

TEST_F(LightsBridgeTest, LightsAndBatteryAreOnlyForTheReceiver) {
    // Battery support is asked of an identity, with no bridge needed, and a missing identity
    // counts as unsupported. Light support is asked of the bridge, which looks at its own state.
    EXPECT_TRUE(LightsBridge::supportsBattery(receiver));
    EXPECT_FALSE(LightsBridge::supportsBattery(DeviceIdentity{0x3554, 0xFA0A, "Vesk R38"}));
    EXPECT_FALSE(LightsBridge::supportsBattery(std::nullopt));
    EXPECT_TRUE(bridge->supportsLights());
}

} // namespace
} // namespace kestrune
