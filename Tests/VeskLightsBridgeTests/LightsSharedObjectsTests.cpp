/*
 * Checks two small objects that the parts of the lights bridge share. One holds the currently
 * chosen device and says whether it is the receiver. The other passes background failures to a
 * handler on the main loop, but stays quiet while a screen request is writing. A manual executor
 * stands for the main loop, so delivery happens only when a test runs it.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskLightsBridge/LightingDeviceTarget.hpp"
#include "VeskLightsBridge/LightsFailureRelay.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace kestrune {
namespace {

TEST(LightingDeviceTargetTest, OnlyTheReceiverCountsWhateverItsName) {
    LightingDeviceTarget target;
    EXPECT_FALSE(target.isReceiver());
    target.update(DeviceIdentity{0x3554, 0xFA09, "anything"});
    EXPECT_TRUE(target.isReceiver());
    // The identity is kept whole, name included, although only the ids decide whether it is the
    // receiver.
    EXPECT_EQ(target.current(), (DeviceIdentity{0x3554, 0xFA09, "anything"}));
    target.update(DeviceIdentity{0x3554, 0xFA0A, "Vesk R38"});
    EXPECT_FALSE(target.isReceiver());
    target.update(std::nullopt);
    EXPECT_FALSE(target.isReceiver());
    EXPECT_EQ(target.current(), std::nullopt);
}

class LightsFailureRelayTest : public ::testing::Test {
protected:
    ManualExecutor mainLoop;
    // Shared ownership is needed here because each ScreenWrite is built from the shared pointer.
    std::shared_ptr<LightsFailureRelay> relay = std::make_shared<LightsFailureRelay>(mainLoop);
    std::vector<std::string> first;
    std::vector<std::string> second;
};

TEST_F(LightsFailureRelayTest, FailuresReachTheHandlerOnTheMainLoopOnlyWhileNoScreenWrites) {
    // Nobody is listening yet, so this message is dropped, not kept for the handler connected
    // next.
    relay->controllerDidFail("before any handler");
    relay->connect([&](const std::string& message) { first.push_back(message); });
    {
        // Writes are counted, not flagged: with two open the count is 2, and the relay would stay
        // quiet until both have ended.
        const LightsFailureRelay::ScreenWrite panel(relay);
        const LightsFailureRelay::ScreenWrite keys(relay);
        EXPECT_EQ(relay->screenWrites(), 2);
        relay->controllerDidFail("while writing");
    }
    EXPECT_EQ(relay->screenWrites(), 0);
    relay->controllerDidFail("knob step");
    // Still empty because the message is only posted; the handler runs when the main loop does.
    EXPECT_TRUE(first.empty());
    mainLoop.runUntilIdle();
    EXPECT_EQ(first, std::vector<std::string>{"knob step"});
}

TEST_F(LightsFailureRelayTest, ASecondHandlerReplacesTheFirst) {
    relay->connect([&](const std::string& message) { first.push_back(message); });
    relay->connect([&](const std::string& message) { second.push_back(message); });
    relay->controllerDidFail("limited");
    mainLoop.runUntilIdle();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"limited"});
}

TEST_F(LightsFailureRelayTest, AMovedScreenWriteLowersTheCountOnce) {
    std::optional<LightsFailureRelay::ScreenWrite> moved;
    {
        LightsFailureRelay::ScreenWrite write(relay);
        moved.emplace(std::move(write));
    }
    // The moved-from object has been destroyed by now without lowering the count. Only the new
    // owner does, so the count goes 1, then 0, and never below.
    EXPECT_EQ(relay->screenWrites(), 1);
    moved.reset();
    EXPECT_EQ(relay->screenWrites(), 0);
}

} // namespace
} // namespace kestrune
