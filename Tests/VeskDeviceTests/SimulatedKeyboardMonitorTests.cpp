// The monitor against the simulated Vesk R38, as the application runs it without a real keyboard.

#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Hid/SimulatedHidSystem.hpp"
#include "VeskDevice/HIDMonitor.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

// The part of an input event these tests compare; device identity and time are left out.
struct Edge {
    HIDUsage usage;
    std::int64_t value;
    bool operator==(const Edge&) const = default;
};

// Connects a monitor to the simulated HID system on a hand-driven loop. A test plugs in its board,
// calls startMonitor, works the board and then runs the loop until idle before it looks at edges_.
// The monitor is declared after the loop and the system it is built on, so it is destroyed before
// them.
class SimulatedKeyboardMonitorTest : public ::testing::Test {
protected:
    void startMonitor(const SimulatedVeskKeyboard::Identity& identity) {
        monitor_ =
            std::make_unique<HIDMonitor>(HIDMonitor::Scope::device({identity.vendorID, identity.productID,
                                                                    std::string(identity.productName)}),
                                         HIDMonitor::Reporting::keys, system_, mainLoop_, mainLoop_.clock());
        // Set before start() so that no early event is missed.
        monitor_->setOnEvent(
            [this](const HIDInputEvent& event) { edges_.push_back({event.usage, event.value}); });
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(monitor_->start().has_value());
        mainLoop_.runUntilIdle();
    }

    ManualExecutor mainLoop_;
    SimulatedHidSystem system_;
    std::unique_ptr<HIDMonitor> monitor_;
    std::vector<Edge> edges_;
};

TEST_F(SimulatedKeyboardMonitorTest, KeysAndKnobOfTheReceiverArriveAsEvents) {
    SimulatedVeskKeyboard board(system_, SimulatedVeskKeyboard::Link::receiver);
    board.plugIn();
    startMonitor(SimulatedVeskKeyboard::receiverIdentity);
    ASSERT_TRUE(monitor_->isDeviceConnected());

    // The four actions are made in one go and the loop is run once afterwards, so the first edge
    // must still be the F5 press.
    board.press(SimulatedVeskKey::f5);
    board.release(SimulatedVeskKey::f5);
    board.turnKnob(true);
    board.pressKnob();
    mainLoop_.runUntilIdle();

    const HIDUsage f5 = HIDUsage::keyboard(SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey::f5));
    const HIDUsage clockwise = HIDUsage::consumer(SimulatedVeskKeyboard::knobClockwiseUsage);
    const HIDUsage knobPress = HIDUsage::consumer(SimulatedVeskKeyboard::knobPressUsage);
    // A consumer key's release (usage 0 on the consumer page) is filtered out.
    EXPECT_THAT(edges_,
                ::testing::IsSupersetOf({Edge{f5, 1}, Edge{f5, 0}, Edge{clockwise, 1}, Edge{knobPress, 1}}));
    // IsSupersetOf ignores order and allows extra events, so the position of the first edge is
    // checked on its own.
    EXPECT_EQ(edges_.front(), (Edge{f5, 1}));
}

TEST_F(SimulatedKeyboardMonitorTest, UnpluggingTheBoardDisconnectsAndSilencesIt) {
    SimulatedVeskKeyboard board(system_, SimulatedVeskKeyboard::Link::receiver);
    board.plugIn();
    startMonitor(SimulatedVeskKeyboard::receiverIdentity);
    std::vector<bool> changes;
    // Registered after the monitor has started, so the initial connection is not in the list and
    // the unplugging is its only entry.
    monitor_->setOnConnectionChange([&changes](bool connected) { changes.push_back(connected); });

    board.unplug();
    mainLoop_.runUntilIdle();
    EXPECT_FALSE(monitor_->isDeviceConnected());
    EXPECT_THAT(changes, ElementsAre(false));
}

TEST_F(SimulatedKeyboardMonitorTest, TheCableIsAnotherDevice) {
    SimulatedVeskKeyboard cable(system_, SimulatedVeskKeyboard::Link::cable);
    cable.plugIn();
    // Starting succeeds although no receiver is plugged in; the monitor just stays disconnected,
    // and the cable's keys do not match its scope.
    startMonitor(SimulatedVeskKeyboard::receiverIdentity);

    cable.press(SimulatedVeskKey::f1);
    mainLoop_.runUntilIdle();
    EXPECT_FALSE(monitor_->isDeviceConnected());
    EXPECT_TRUE(edges_.empty());
}

} // namespace
} // namespace kestrune
