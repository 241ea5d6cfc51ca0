// The hidraw bus: folding hidapi's per-usage entries into interfaces, and the machine's nodes.

#include "Platform/HidRaw/HidApiBus.hpp"

#include <cerrno>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(HidApiBusTest, EntriesOfOneNodeBecomeOneInterfaceInFirstSeenOrder) {
    const auto entry = [](std::string path, int number, HidRawUsage usage) {
        return HidApiBus::Entry{path, 0x3554, 0xFA09, "Receiver", number, usage};
    };
    const std::vector<HidApiBus::Entry> entries{
        entry("/dev/hidraw3", 2, {0xFF02, 1}), entry("/dev/hidraw1", 0, {0x01, 6}),
        entry("/dev/hidraw3", 2, {0x0C, 1}),   entry("/dev/hidraw3", 2, {0xFF02, 1}),
        entry("/dev/hidraw2", 1, {0x01, 2}),
    };
    const auto interfaces = HidApiBus::groupByPath(entries);
    ASSERT_EQ(interfaces.size(), 3u);
    EXPECT_EQ(interfaces[0].path, "/dev/hidraw3");
    EXPECT_EQ(interfaces[0].interfaceNumber, 2);
    EXPECT_EQ(interfaces[0].usages, (std::vector<HidRawUsage>{{0xFF02, 1}, {0x0C, 1}}));
    EXPECT_EQ(interfaces[1].path, "/dev/hidraw1");
    EXPECT_EQ(interfaces[2].usages, (std::vector<HidRawUsage>{{0x01, 2}}));
}

// This machine has no receiver: the real bus finds none and refuses a node that is not there.
TEST(HidApiBusTest, TheMachinesBusFindsNoReceiverAndRefusesAMissingNode) {
    EXPECT_TRUE(HidApiBus::shared().enumerate(0x3554, 0xFA09).empty());
    const auto opened = HidApiBus::shared().open("/dev/hidraw-kestrune-missing");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error(), ENOENT);
}

} // namespace
} // namespace kestrune
