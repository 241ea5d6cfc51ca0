/*
 * Checks a simulated keyboard from the side of a program that listens to it. The board connects
 * its interfaces to a simulated HID system, a manager created by that system matches them, and
 * values, arrivals and removals come back through its callbacks. Deliveries wait until the manual
 * executor is run, so a test first acts on the board, then calls `runUntilIdle`, then looks at
 * what was recorded. The last tests turn to the HID system itself: how it matches devices and how
 * it answers for access.
 */
#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Platform/Executors/ManualExecutor.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// Nanoseconds since the clock's epoch, to compare with timestamps: `at(150)` is 100 ns set and 50
// ns advanced.
ContinuousClock::time_point at(std::int64_t nanoseconds) {
    return ContinuousClock::time_point(std::chrono::nanoseconds(nanoseconds));
}

struct Seen {
    std::uint32_t page;
    std::uint32_t usage;
    std::int64_t value;
    ContinuousClock::time_point timestamp;
    bool operator==(const Seen&) const = default;
};

// Reads every usage pair a device declares, not just its primary one, in the declared order. The
// device must have the list, and each pair both numbers.
std::vector<std::pair<std::int64_t, std::int64_t>> usagePairsOf(const SimulatedHidDevice& device) {
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    for (const HidProperty& pair : *device.property(hid_key::deviceUsagePairs)->list()) {
        pairs.emplace_back(*pair.field(hid_key::deviceUsagePage)->number(),
                           *pair.field(hid_key::deviceUsage)->number());
    }
    return pairs;
}

// A manager watching the board the way a key monitor does, recording what reaches it.
class SimulatedVeskKeyboardTest : public ::testing::Test {
protected:
    // Sets the matching and the callbacks before scheduling and opening, so that nothing arrives
    // unrecorded. A failed assertion ends this function only; the test that called it goes on.
    void watch(const SimulatedVeskKeyboard::Identity& identity) {
        manager_ = system_.createManager();
        manager_->setDeviceMatching({{{"VendorID", identity.vendorID}, {"ProductID", identity.productID}}});
        manager_->setInputValueCallback([this](const HidValue& value) {
            seen_.push_back({value.usagePage, value.usage, value.integerValue, value.timestamp});
        });
        manager_->setDeviceMatchingCallback([this](const auto& device) { arrived_.push_back(device.get()); });
        manager_->setDeviceRemovalCallback([this](const auto& device) { removed_.push_back(device.get()); });
        manager_->schedule(executor_);
        ASSERT_EQ(manager_->open(), hid_return::success);
    }

    ManualExecutor executor_;
    SimulatedHidSystem system_;
    std::unique_ptr<HidManager> manager_;
    std::vector<Seen> seen_;
    // Kept to compare identity and order, never dereferenced.
    std::vector<const HidDevice*> arrived_;
    std::vector<const HidDevice*> removed_;
};

TEST_F(SimulatedVeskKeyboardTest, ReceiverShowsKeysConsumerKeysAndTheLightingChannel) {
    const SimulatedVeskKeyboard board(system_, SimulatedVeskKeyboard::Link::receiver);
    ASSERT_EQ(board.interfaces().size(), 3U);
    for (const auto& device : board.interfaces()) {
        EXPECT_EQ(*device->property("VendorID")->number(), 0x3554);
        EXPECT_EQ(*device->property("ProductID")->number(), 0xFA09);
        EXPECT_EQ(*device->property("Product")->text(), "Vesk R38 Receiver");
        EXPECT_EQ(*device->property("Manufacturer")->text(), "Vesk");
        EXPECT_EQ(*device->property("Transport")->text(), "USB");
    }
    // The order is fixed: keyboard first, then the consumer keys, which also declare the pair (1,
    // 0x80), then the lighting channel.
    EXPECT_THAT(usagePairsOf(*board.interfaces()[0]), ElementsAre(std::pair{1, 6}));
    EXPECT_THAT(usagePairsOf(*board.interfaces()[1]), ElementsAre(std::pair{12, 1}, std::pair{1, 0x80}));
    EXPECT_THAT(usagePairsOf(*board.interfaces()[2]), ElementsAre(std::pair{0xFF02, 1}));
    EXPECT_EQ(*board.interfaces()[2]->property("PrimaryUsagePage")->number(), 0xFF02);
}

TEST_F(SimulatedVeskKeyboardTest, CableHasNoLightingChannel) {
    const SimulatedVeskKeyboard board(system_, SimulatedVeskKeyboard::Link::cable);
    ASSERT_EQ(board.interfaces().size(), 2U);
    EXPECT_EQ(*board.keyboardInterface()->property("ProductID")->number(),
              SimulatedVeskKeyboard::cableIdentity.productID);
    for (const auto& device : board.interfaces()) {
        // Looks at all pairs, so a lighting usage declared beside a primary one would be found
        // too.
        for (const auto& [page, usage] : usagePairsOf(*device)) {
            EXPECT_NE(page, SimulatedVeskKeyboard::lightingUsagePage);
        }
    }
}

TEST_F(SimulatedVeskKeyboardTest, KeysAndKnobSendTheirUsagesStampedOnTheServiceClock) {
    SimulatedVeskKeyboard board(system_, SimulatedVeskKeyboard::Link::receiver);
    board.plugIn();
    watch(SimulatedVeskKeyboard::receiverIdentity);

    system_.clock().setNow(ContinuousClock::time_point(100ns));
    board.press(SimulatedVeskKey::f1);
    system_.clock().advance(50ns);
    board.release(SimulatedVeskKey::f1);
    board.press(SimulatedVeskKey::pageUp);
    board.pressKnob();
    board.releaseKnob();
    board.turnKnob(false, 2);
    executor_.runUntilIdle();

    // The clock stands at 150 by the time the executor runs, yet the press of F1 carries 100: a
    // value is stamped when it is sent, not when it is delivered. Two detents make two pairs of 1
    // and 0 on usage 0xEA, and with no further advance everything after the first press carries
    // 150.
    EXPECT_THAT(seen_, ElementsAre(Seen{0x07, 0x3A, 1, at(100)}, Seen{0x07, 0x3A, 0, at(150)},
                                   Seen{0x07, 0x4B, 1, at(150)}, Seen{0x0C, 0xE2, 1, at(150)},
                                   Seen{0x0C, 0xE2, 0, at(150)}, Seen{0x0C, 0xEA, 1, at(150)},
                                   Seen{0x0C, 0xEA, 0, at(150)}, Seen{0x0C, 0xEA, 1, at(150)},
                                   Seen{0x0C, 0xEA, 0, at(150)}));
}

// These are usages of the HID keyboard page, where End (0x4D) comes before Page Down (0x4E).
TEST_F(SimulatedVeskKeyboardTest, KeyUsagesFollowTheBoardsTable) {
    EXPECT_EQ(SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey::f12), 0x45U);
    EXPECT_EQ(SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey::forwardDelete), 0x4CU);
    EXPECT_EQ(SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey::pageDown), 0x4EU);
    EXPECT_EQ(SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey::end), 0x4DU);
}

TEST_F(SimulatedVeskKeyboardTest, PluggingInAndOutReportsEveryInterface) {
    SimulatedVeskKeyboard board(system_, SimulatedVeskKeyboard::Link::receiver);
    watch(SimulatedVeskKeyboard::receiverIdentity);
    board.plugIn();
    board.unplug();
    // Arrivals and removals are both still pending here; unplugging before the executor runs
    // doesn't cancel the arrivals.
    executor_.runUntilIdle();

    const std::vector<const HidDevice*> interfaces = {
        board.interfaces()[0].get(), board.interfaces()[1].get(), board.interfaces()[2].get()};
    EXPECT_EQ(arrived_, interfaces);
    EXPECT_EQ(removed_, interfaces);
    EXPECT_THAT(manager_->copyDevices(), IsEmpty());
    // An unplugged board sends nothing.
    board.press(SimulatedVeskKey::f1);
    executor_.runUntilIdle();
    EXPECT_THAT(seen_, IsEmpty());
}

TEST_F(SimulatedVeskKeyboardTest, RefusedOpensAndUnopenedManagersSeeNoValues) {
    SimulatedVeskKeyboard board(system_, SimulatedVeskKeyboard::Link::cable);
    board.plugIn();
    board.refuseOpen(hid_return::exclusiveAccess);
    EXPECT_EQ(board.keyboardInterface()->open(), hid_return::exclusiveAccess);
    EXPECT_FALSE(board.keyboardInterface()->isOpen());

    system_.setManagerOpenAnswer(hid_return::error);
    manager_ = system_.createManager();
    manager_->matchAllDevices();
    manager_->setInputValueCallback([this](const HidValue& value) {
        seen_.push_back({value.usagePage, value.usage, value.integerValue, value.timestamp});
    });
    // Scheduled all the same, so that a missing schedule can't be what keeps the values away.
    manager_->schedule(executor_);
    EXPECT_EQ(manager_->open(), hid_return::error);
    board.press(SimulatedVeskKey::f2);
    executor_.runUntilIdle();
    EXPECT_THAT(seen_, IsEmpty());

    // One interface opened by itself is heard.
    board.refuseOpen(hid_return::success);
    // The manager stays unopened, but its callback hears an interface that was opened directly.
    // The count of 1 also shows that the earlier press wasn't kept for later.
    ASSERT_EQ(board.keyboardInterface()->open(), hid_return::success);
    board.press(SimulatedVeskKey::f2);
    executor_.runUntilIdle();
    EXPECT_EQ(seen_.size(), 1U);
}

TEST_F(SimulatedVeskKeyboardTest, ReleasedManagerGetsNothingThatWasOnItsWay) {
    SimulatedVeskKeyboard board(system_, SimulatedVeskKeyboard::Link::receiver);
    board.plugIn();
    watch(SimulatedVeskKeyboard::receiverIdentity);
    board.press(SimulatedVeskKey::f3);
    // Released between the press and the executor's run, while the value is still queued.
    manager_.reset();
    executor_.runUntilIdle();

    EXPECT_THAT(seen_, IsEmpty());
    EXPECT_THAT(arrived_, IsEmpty());
    // Released with its callbacks still registered and scheduled: the owner did not tear it down.
    EXPECT_EQ(system_.lastReleasedManager(),
              (SimulatedHidSystem::ManagerRecord{.isScheduled = true, .isOpen = true, .hasCallbacks = true}));
}

TEST(SimulatedHidSystemTest, MatchingByPropertiesAndByAnyDeclaredUsage) {
    SimulatedHidSystem system;
    SimulatedVeskKeyboard receiver(system, SimulatedVeskKeyboard::Link::receiver);
    receiver.plugIn();
    // Is given no list of usage pairs, only a primary usage, yet the usage criteria below find it.
    const auto mouse =
        system.connect(HidProperties{{"VendorID", 0x46D}, {"PrimaryUsagePage", 1}, {"PrimaryUsage", 2}});

    const auto manager = system.createManager();
    EXPECT_THAT(manager->copyDevices(), IsEmpty()); // no criteria: nothing matches

    // The usage (1, 0x80) is the second pair of the consumer interface, so a secondary usage is
    // enough to match.
    manager->setDeviceMatching({{{"DeviceUsagePage", 1}, {"DeviceUsage", 0x80}}});
    EXPECT_THAT(manager->copyDevices(), ElementsAre(receiver.consumerInterface()));

    // Entries are alternatives, while the fields inside one must all hold: the second needs vendor
    // 0x3554 and primary usage 6, which leaves only the keyboard interface. The result follows the
    // order of connecting, not that of the criteria.
    manager->setDeviceMatching(
        {{{"DeviceUsagePage", 1}, {"DeviceUsage", 2}}, {{"VendorID", 0x3554}, {"PrimaryUsage", 6}}});
    EXPECT_THAT(manager->copyDevices(), ElementsAre(receiver.keyboardInterface(), mouse));

    manager->matchAllDevices();
    // Three receiver interfaces and the mouse.
    EXPECT_EQ(manager->copyDevices().size(), 4U);
}

TEST(SimulatedHidSystemTest, AccessAnswersAndRequests) {
    SimulatedHidSystem system;
    EXPECT_EQ(system.checkListenAccess(), HidAccessAnswer::granted);
    system.setListenAccess(HidAccessAnswer::unknown);
    // A refused request leaves the answer as it was; an accepted one turns it into `granted`,
    // which is also where a new system starts.
    system.setAccessRequestAnswer(false);
    EXPECT_FALSE(system.requestListenAccess());
    EXPECT_EQ(system.checkListenAccess(), HidAccessAnswer::unknown);
    system.setAccessRequestAnswer(true);
    EXPECT_TRUE(system.requestListenAccess());
    EXPECT_EQ(system.checkListenAccess(), HidAccessAnswer::granted);
}

} // namespace
} // namespace kestrune
