/*
 * Runs the device layer over a fake sysfs tree and fake input nodes. The fixture constructor fills
 * the tree, registers a feed for each node and only then builds the HID system, so both tests
 * start from the same machine. One test reads the catalog alone. The other starts a monitor,
 * pushes raw input records into a feed and pumps the executor until an event comes out.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Support/FakeInputNodes.hpp"
#include "Support/SysfsFixture.hpp"
#include "VeskDevice/HIDDeviceCatalog.hpp"
#include "VeskDevice/HIDMonitor.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <thread>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
namespace descriptors = testing::descriptors;

// The device layer over the Linux HID system, on a fixture machine: two receivers of the same
// model, the cable keyboard, a mouse and a remote with a broken descriptor.
class LinuxKeyboardInputTest : public ::testing::Test {
protected:
    LinuxKeyboardInputTest() {
        fixture_.addReceiver("1-2", 1);
        fixture_.addReceiver("1-3", 4);
        fixture_.addUsbDevice(
            "1-4", 0x3554, 0xFA0A, "Vesk R38", "Vesk",
            {{"0003:3554:FA0A.0007", "Vesk Vesk R38", descriptors::keyboard(), {"event7"}}});
        fixture_.addUsbDevice(
            "1-5", 0x046D, 0xC077, "USB Optical Mouse", "Logi",
            {{"0003:046D:C077.0008", "Logi USB Optical Mouse", descriptors::mouse(), {"event8"}}});
        // Bus number 0005 is Bluetooth where 0003 is USB, which is why the catalog gives this one
        // the Bluetooth transport.
        fixture_.addInterface({"0005:1234:5678.0009", "Pocket Remote", descriptors::unclosed(), {"event9"}});
        // Feeds are kept in node order, so feeds_[n] belongs to event n+1: feeds_[0] is event1,
        // feeds_[3] is event4 and feeds_[6] is the cable keyboard's event7. Renumbering a node
        // above shifts the indexes the tests use.
        for (int node = 1; node <= 9; ++node) {
            feeds_.push_back(
                opener_->add(fixture_.layout().devRoot / "input" / fmt::format("event{}", node)));
        }
        // Has to come last: the move leaves opener_ null, so no node can be registered afterwards.
        // The tests still reach the feeds through the shared pointers in feeds_.
        system_ = std::make_unique<LinuxHidSystem>(LinuxHidSystem::Options{.layout = fixture_.layout(),
                                                                           .opener = std::move(opener_),
                                                                           .changeMonitor = nullptr,
                                                                           .receiverVendorID = 0x3554,
                                                                           .receiverProductID = 0xFA09,
                                                                           .rule = {}});
    }

    testing::SysfsFixture fixture_;
    std::unique_ptr<testing::FakeNodeOpener> opener_ = std::make_unique<testing::FakeNodeOpener>();
    std::vector<std::shared_ptr<testing::FakeNodeFeed>> feeds_;
    std::unique_ptr<LinuxHidSystem> system_;
    ManualExecutor executor_;
};

TEST_F(LinuxKeyboardInputTest, CatalogListsEachDeviceOnceWithItsMergedUsages) {
    const auto devices = HIDDeviceCatalog::connectedDevices(*system_);
    ASSERT_EQ(devices.size(), 4U);
    // By name: the remote, the mouse, the cable keyboard, then both receivers as one entry.
    EXPECT_EQ(devices[0].productName, "Pocket Remote");
    EXPECT_EQ(devices[0].transport, "Bluetooth");
    // A broken descriptor costs the remote its usages, not its place in the list.
    EXPECT_TRUE(devices[0].usagePairs.empty());
    EXPECT_EQ(devices[1].productName, "USB Optical Mouse");
    EXPECT_FALSE(devices[1].isLikelyKeyboard());
    EXPECT_EQ(devices[2].productName, "Vesk R38");
    EXPECT_EQ(devices[3],
              (HIDDeviceInfo{.vendorID = 0x3554,
                             .productID = 0xFA09,
                             .productName = "Vesk R38 Receiver",
                             .manufacturer = "Vesk",
                             .transport = "USB",
                             .usagePairs = {{0x01, 0x06}, {0x01, 0x80}, {0x0C, 0x01}, {0xFF02, 0x01}}}));
    EXPECT_TRUE(devices[3].isLikelyKeyboard());
    EXPECT_TRUE(devices[3].hasConsumerControl());
}

TEST_F(LinuxKeyboardInputTest, AKeyPressedOnTheReceiverReachesTheMonitor) {
    HIDMonitor monitor(HIDMonitor::Scope::device({0x3554, 0xFA09, "Vesk R38 Receiver"}),
                       HIDMonitor::Reporting::keys, *system_, executor_, executor_.clock());
    std::vector<HIDInputEvent> events;
    std::vector<bool> changes;
    monitor.setOnEvent([&](const HIDInputEvent& event) { events.push_back(event); });
    monitor.setOnConnectionChange([&](bool connected) { changes.push_back(connected); });
    ASSERT_TRUE(monitor.start().has_value());
    // The executor has not run yet, so the first connection must be reported from within start()
    // itself.
    EXPECT_THAT(changes, ElementsAre(true));
    // Both receivers' nodes are read; the cable keyboard and the others are not opened.
    const auto openNow = [](const auto& feed) { return feed->opens - feed->closes; };
    EXPECT_EQ(openNow(feeds_[0]), 1);
    EXPECT_EQ(openNow(feeds_[3]), 1);
    EXPECT_EQ(feeds_[6]->opens, 0);

    const ContinuousClock::time_point time(5s);
    // One key press as the kernel reports it: scan code, key, then the end of the batch. Scan code
    // 0x7003A is usage page 7 with usage 0x3A, the keyboard(0x3A) expected below, and the 5 s
    // timestamp must come through unchanged.
    feeds_[0]->push(
        {{EV_MSC, MSC_SCAN, 0x7003A, time}, {EV_KEY, KEY_F1, 1, time}, {EV_SYN, SYN_REPORT, 0, time}});
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Bounded by real time, so an event that never arrives fails the check below instead of
    // hanging the test.
    while (events.empty() && std::chrono::steady_clock::now() < deadline) {
        executor_.runUntilIdle();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_THAT(events, ElementsAre(HIDInputEvent{0x3554, 0xFA09, "Vesk R38 Receiver",
                                                  HIDUsage::keyboard(0x3A), 1, 5s}));

    monitor.stop();
    EXPECT_FALSE(monitor.isDeviceConnected());
}

} // namespace
} // namespace kestrune
