// Found: the emulated receiver as the kernel and udev make it, seen by the user the seat belongs to.

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Platform/HidRaw/HidApiBus.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "UhidDevice.hpp"
#include "VeskDevice/HIDDeviceCatalog.hpp"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <map>
#include <unistd.h>

namespace kestrune::testing {
namespace {

using ::testing::Contains;
using ::testing::Field;
using ::testing::SizeIs;

// Plugs in the emulated receiver beside an unrelated USB keyboard and checks how it is found from
// three sides: the device catalog's listing, the user's access to each node, and hidapi's
// enumeration. The second keyboard is there so that permissions granted too widely show up.
// Nothing is checked until the nodes exist and udev has handled them, since access to a node
// depends on what udev sets.
TEST(ReceiverFound, ItIsListedByNameAndOnlyItsNodesAndUinputAreTheUsers) {
    SimulatedReceiver model;
    EmulatedReceiver receiver(model);
    ASSERT_TRUE(receiver.plugIn());
    auto other = UhidDevice::create({.name = "Other Keyboard",
                                     .bus = BUS_USB,
                                     .vendor = 0x1234,
                                     .product = 0x5678,
                                     .descriptor = EmulatedReceiver::keysDescriptor()});
    ASSERT_TRUE(other) << other.error();
    ASSERT_TRUE(receiverNodesReady());
    ASSERT_TRUE(udevHandledEveryNode());

    const auto system = LinuxHidSystem::forMachine(SimulatedReceiver::vendorID, SimulatedReceiver::productID);
    const std::vector<HIDDeviceInfo> listed = HIDDeviceCatalog::connectedDevices(*system);
    const auto found = std::ranges::find(listed, 0x3554, &HIDDeviceInfo::vendorID);
    ASSERT_NE(found, listed.end());
    EXPECT_EQ(found->productID, 0xFA09);
    EXPECT_EQ(found->productName, EmulatedReceiver::name);
    EXPECT_EQ(found->transport, "USB");
    EXPECT_TRUE(found->isLikelyKeyboard());
    EXPECT_TRUE(found->hasConsumerControl());
    EXPECT_EQ(system->checkListenAccess(), HidAccessAnswer::granted);

    // Every node of the receiver opens for the user, none of the other keyboard's.
    std::map<std::string, bool> opens;
    // Both maps carry the same labels, so a mismatch names the node that is wrong, whether it
    // opens and should not or the reverse.
    std::map<std::string, bool> wanted;
    std::vector<GuestNode> nodes = hidrawNodes();
    std::ranges::move(eventNodes(), std::back_inserter(nodes));
    for (const GuestNode& node : nodes) {
        const std::string label = node.path.string() + " of " + node.hidDevice + " " + node.inputName;
        // access answers for the real user running the test, and the node counts as open only if
        // both reading and writing are allowed.
        opens[label] = ::access(node.path.c_str(), R_OK | W_OK) == 0;
        // The dot closes the prefix, so a longer name that merely begins like hidName does not
        // match.
        wanted[label] = node.hidDevice.starts_with(std::string(EmulatedReceiver::hidName) + '.');
    }
    EXPECT_EQ(opens, wanted);
    // Without this the comparison above could pass with no event node of the receiver present at
    // all.
    EXPECT_THAT(eventNodesOf(EmulatedReceiver::hidName), SizeIs(::testing::Ge(2u)));
    EXPECT_EQ(::access(UinputDevice::devicePath, W_OK), 0);

    // hidapi finds the three interfaces, one of them the vendor channel.
    const auto interfaces =
        HidApiBus::shared().enumerate(SimulatedReceiver::vendorID, SimulatedReceiver::productID);
    EXPECT_THAT(interfaces, SizeIs(3));
    EXPECT_THAT(interfaces, Contains(Field(&HidRawInterfaceInfo::usages,
                                           Contains(HidRawUsage{SimulatedReceiver::vendorUsagePage, 0x01}))));
}

} // namespace
} // namespace kestrune::testing
