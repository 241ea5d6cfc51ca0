/*
 * Covers two steps of finding HID interfaces on Linux: reading the top-level collections out of a
 * report descriptor, and walking a sysfs tree to list interfaces with their properties and event
 * nodes. The descriptor tests feed bytes directly. The tree tests build a made-up sysfs in a
 * fixture and scan it, and the usages parsed from each descriptor show up there as the usage pairs
 * of the interface.
 */
#include "Platform/Hid/Linux/HidReportDescriptor.hpp"
#include "Platform/Hid/Linux/SysfsHidTree.hpp"
#include "Support/SysfsFixture.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace descriptors = testing::descriptors;

TEST(HidReportDescriptorTest, TopLevelCollectionUsages) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> descriptor;
        std::vector<HidCollectionUsage> usages;
    };
    // In the extended case the page is set to 0x01, but the usage item holds 0x000C0001, whose
    // high half replaces the page and gives 0x0C with usage 0x01. A malformed descriptor yields no
    // usages at all: the two cut short cases first hold a complete keyboard collection, and that
    // is given up too. For the deep nesting, each 0xA1 takes the next byte as its data, so 200
    // bytes open 100 collections.
    const std::vector<Case> cases = {
        {"keyboard", descriptors::keyboard(), {{0x01, 0x06}}},
        {"two collections", descriptors::consumerAndSystem(), {{0x0C, 0x01}, {0x01, 0x80}}},
        {"two-byte vendor page", descriptors::vendorChannel(), {{0xFF02, 0x01}}},
        {"nested collections count once", descriptors::mouse(), {{0x01, 0x02}}},
        // A four-byte usage names its own page.
        {"extended usage", {0x05, 0x01, 0x0B, 0x01, 0x00, 0x0C, 0x00, 0xA1, 0x01, 0xC0}, {{0x0C, 0x01}}},
        // The page pushed before a change comes back with the pop.
        {"push and pop", {0x05, 0x01, 0xA4, 0x05, 0x0C, 0xB4, 0x09, 0x06, 0xA1, 0x01, 0xC0}, {{0x01, 0x06}}},
        {"long item skipped",
         {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0},
         {{0x01, 0x06}}},
        {"empty", {}, {}},
        {"unclosed collection", descriptors::unclosed(), {}},
        {"end without collection", {0x05, 0x01, 0x09, 0x06, 0xC0}, {}},
        {"item cut short", {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0, 0x06, 0x02}, {}},
        {"long item cut short", {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0, 0xFE, 0x09, 0x00}, {}},
        {"pop without push", {0xB4, 0x09, 0x06, 0xA1, 0x01, 0xC0}, {}},
        {"reserved item type", {0x0C, 0x09, 0x06, 0xA1, 0x01, 0xC0}, {}},
        {"nested too deep", std::vector<std::uint8_t>(200, 0xA1), {}},
        {"larger than the kernel allows", std::vector<std::uint8_t>(5000, 0x00), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(topLevelCollectionUsages(c.descriptor), c.usages) << c.name;
    }
}

// Flattens the usage pairs into plain numbers for matching. The list has to be present even when
// it is empty, since at throws for an absent key.
std::vector<std::pair<std::int64_t, std::int64_t>> pairsOf(const HidProperties& properties) {
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    for (const HidProperty& pair : *properties.at(std::string(hid_key::deviceUsagePairs)).list()) {
        pairs.emplace_back(*pair.field(hid_key::deviceUsagePage)->number(),
                           *pair.field(hid_key::deviceUsage)->number());
    }
    return pairs;
}

// The key must be present and hold text; neither is checked here.
std::string textOf(const HidProperties& properties, std::string_view key) {
    return *properties.find(key)->second.text();
}

// As with textOf, the caller vouches that the key is there, here with a number.
std::int64_t numberOf(const HidProperties& properties, std::string_view key) {
    return *properties.find(key)->second.number();
}

// Two receivers of the same model, a cable keyboard, a mouse and a Bluetooth device whose
// descriptor is broken.
class SysfsHidTreeTest : public ::testing::Test {
protected:
    // Builds nine interfaces: three for each of two receivers, then one each for the cable
    // keyboard, the mouse and the remote. They are added in another order than the scan returns,
    // so the indexes used below depend on sorting.
    SysfsHidTreeTest() {
        // The second value is the first instance number: the receivers take 0001 to 0003 and 0004
        // to 0006, and their event nodes are numbered to match.
        for (const auto& [usb, first] : {std::pair{"1-2", 1}, std::pair{"1-3", 4}}) {
            const auto id = [&](int offset) { return fmt::format("0003:3554:FA09.{:04X}", first + offset); };
            fixture_.addUsbDevice(
                usb, 0x3554, 0xFA09, "Vesk R38 Receiver", "Vesk",
                {{id(0), "Vesk Vesk R38 Receiver", descriptors::keyboard(), {fmt::format("event{}", first)}},
                 {id(1),
                  "Vesk Vesk R38 Receiver",
                  descriptors::consumerAndSystem(),
                  {fmt::format("event{}", first + 1), fmt::format("event{}", first + 2)}},
                 {id(2), "Vesk Vesk R38 Receiver", descriptors::vendorChannel(), {}}});
        }
        fixture_.addUsbDevice(
            "1-4", 0x3554, 0xFA0A, "Vesk R38", "Vesk",
            {{"0003:3554:FA0A.0007", "Vesk Vesk R38", descriptors::keyboard(), {"event7"}}});
        fixture_.addUsbDevice(
            "1-5", 0x046D, 0xC077, "USB Optical Mouse", "Logi",
            {{"0003:046D:C077.0008", "Logi USB Optical Mouse", descriptors::mouse(), {"event8"}}});
        // Added without a USB device above it, so it has no USB strings to take a product or
        // manufacturer from.
        fixture_.addInterface({"0005:1234:5678.0009", "Pocket Remote", descriptors::unclosed(), {"event9"}});
    }

    testing::SysfsFixture fixture_;
};

TEST_F(SysfsHidTreeTest, ListsEveryInterfaceWithItsPropertiesAndNodes) {
    const auto interfaces = scanHidInterfaces(fixture_.layout());
    ASSERT_EQ(interfaces.size(), 9U);

    // Sorted by the kernel's names: the mouse, both receivers, the cable keyboard, the remote.
    const SysfsHidInterface& consumer = interfaces[2];
    // Index 0 is the mouse, because 046D sorts before 3554, so the first receiver takes indexes 1
    // to 3 and this is its second interface.
    EXPECT_EQ(consumer.id, "0003:3554:FA09.0002");
    EXPECT_EQ(numberOf(consumer.properties, hid_key::vendorID), 0x3554);
    EXPECT_EQ(numberOf(consumer.properties, hid_key::productID), 0xFA09);
    // The text is the USB product string, not the interface's own name, in which the maker appears
    // twice.
    EXPECT_EQ(textOf(consumer.properties, hid_key::product), "Vesk R38 Receiver");
    EXPECT_EQ(textOf(consumer.properties, hid_key::manufacturer), "Vesk");
    EXPECT_EQ(textOf(consumer.properties, hid_key::transport), "USB");
    EXPECT_THAT(pairsOf(consumer.properties), ElementsAre(std::pair{0x0C, 0x01}, std::pair{0x01, 0x80}));
    // The primary page comes from the first collection in the descriptor; the second one has page
    // 0x01.
    EXPECT_EQ(numberOf(consumer.properties, hid_key::primaryUsagePage), 0x0C);
    const auto dev = fixture_.layout().devRoot;
    // One interface can own several event nodes, and they are listed under the device root, not
    // under sysfs.
    EXPECT_THAT(consumer.eventNodes, ElementsAre(dev / "input/event2", dev / "input/event3"));

    // The vendor channel has no event node; the second receiver is apart from the first.
    EXPECT_THAT(interfaces[3].eventNodes, IsEmpty());
    EXPECT_THAT(pairsOf(interfaces[3].properties), ElementsAre(std::pair{0xFF02, 0x01}));
    EXPECT_THAT(interfaces[4].eventNodes, ElementsAre(dev / "input/event4"));

    // The second receiver fills indexes 4 to 6, which puts the cable keyboard at 7.
    EXPECT_EQ(numberOf(interfaces[7].properties, hid_key::productID), 0xFA0A);
    EXPECT_EQ(textOf(interfaces[7].properties, hid_key::product), "Vesk R38");
    EXPECT_THAT(pairsOf(interfaces[0].properties), ElementsAre(std::pair{0x01, 0x02}));
}

TEST_F(SysfsHidTreeTest, DeviceWithoutUsbParentAndBrokenDescriptorKeepsItsNameAndNoUsages) {
    const auto interfaces = scanHidInterfaces(fixture_.layout());
    ASSERT_EQ(interfaces.size(), 9U);
    // The id begins with bus 0005, after each 0003 entry, so the remote comes last.
    const SysfsHidInterface& remote = interfaces[8];
    EXPECT_EQ(textOf(remote.properties, hid_key::product), "Pocket Remote");
    // Present but empty, in contrast to the primary usage page below, which is left out when no
    // collection was read.
    EXPECT_EQ(textOf(remote.properties, hid_key::manufacturer), "");
    EXPECT_EQ(textOf(remote.properties, hid_key::transport), "Bluetooth");
    EXPECT_THAT(pairsOf(remote.properties), IsEmpty());
    EXPECT_EQ(remote.properties.count(hid_key::primaryUsagePage), 0U);
}

TEST(SysfsHidTreeEmptyTest, NoHidBusGivesNothing) {
    EXPECT_THAT(scanHidInterfaces({"/nonexistent-sysfs", "/nonexistent-dev"}), IsEmpty());
}

} // namespace
} // namespace kestrune
