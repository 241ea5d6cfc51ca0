/*
 * Checks how HID interfaces become a list of devices. Properties of a simulated device are read
 * into a record, records with equal vendor and product numbers are merged into one device, and the
 * catalog runs both steps over a simulated system. The merger tests feed hand-built records and
 * the property tests feed raw values, so a fault in one step shows up apart from the others. The
 * catalog test then covers the whole path, and the last test covers what a finished device derives
 * from its fields.
 */
#include "Platform/Hid/SimulatedHidSystem.hpp"
#include "VeskDevice/HIDDeviceCatalog.hpp"
#include "VeskDevice/HIDDeviceMerger.hpp"
#include "VeskDevice/HIDDeviceProperties.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fields not named here keep their defaults, so a test sets transport or manufacturer on the
// returned record when it needs them. Designated initializers must follow the order in which the
// struct declares its members.
HIDInterfaceRecord record(std::int64_t vendor, std::int64_t product, std::string name,
                          std::vector<HIDUsage> usages = {}) {
    return {.vendorID = vendor,
            .productID = product,
            .productName = std::move(name),
            .usagePairs = std::move(usages)};
}

// Keeps the order of the merged list, so a comparison with ElementsAre checks sorting as well as
// content.
std::vector<std::string> names(const std::vector<HIDDeviceInfo>& devices) {
    std::vector<std::string> result;
    for (const HIDDeviceInfo& device : devices) {
        result.push_back(device.productName);
    }
    return result;
}

// Takes signed 64-bit numbers so that the cases can pass -1 and values at the edge of 32 bits.
HidProperty usagePair(std::int64_t page, std::int64_t usage) {
    return HidProperty::Dictionary{{"DeviceUsagePage", page}, {"DeviceUsage", usage}};
}

TEST(HIDDeviceMergerTest, InterfacesOfOneDeviceShareTheTrimmedLeastName) {
    // Once trimmed, the first two names are equal. The empty third name would sort before both, so
    // the result also shows that an empty name never wins over a real one.
    const auto merged =
        HIDDeviceMerger::merge({record(1, 2, "Board "), record(1, 2, "Board"), record(1, 2, "")});
    EXPECT_THAT(names(merged), ElementsAre("Board"));

    // The least name wins whatever order the interfaces come in.
    EXPECT_THAT(names(HIDDeviceMerger::merge({record(1, 2, "Beta"), record(1, 2, "Alpha")})),
                ElementsAre("Alpha"));
    EXPECT_THAT(names(HIDDeviceMerger::merge({record(1, 2, "Alpha"), record(1, 2, "Beta")})),
                ElementsAre("Alpha"));
}

TEST(HIDDeviceMergerTest, MergesEveryTextFieldAndTheUsagesOfAllInterfaces) {
    // Each interface lacks something the other has: this one has no name or manufacturer, the
    // other no transport. The usage 1:6 is in both and must come out once.
    HIDInterfaceRecord keys = record(1, 2, "", {HIDUsage{12, 1}, HIDUsage{1, 6}});
    keys.transport = " USB\n";
    HIDInterfaceRecord vendor = record(1, 2, "Receiver", {HIDUsage{1, 6}, HIDUsage{0xFF02, 1}});
    vendor.manufacturer = "Vesk";

    const auto merged = HIDDeviceMerger::merge({keys, vendor});
    ASSERT_EQ(merged.size(), 1U);
    // Usages come out sorted by page, 1 then 12 then 0xFF02, although the first interface listed
    // 12:1 first. The line break after "USB" is trimmed like a space.
    EXPECT_EQ(merged[0],
              (HIDDeviceInfo{.vendorID = 1,
                             .productID = 2,
                             .productName = "Receiver",
                             .manufacturer = "Vesk",
                             .transport = "USB",
                             .usagePairs = {HIDUsage{1, 6}, HIDUsage{12, 1}, HIDUsage{0xFF02, 1}}}));
}

TEST(HIDDeviceMergerTest, SortsByNameIgnoringCaseThenByVendorAndProduct) {
    const auto merged = HIDDeviceMerger::merge({
        record(9, 1, "Keyboard"),
        record(3, 7, "keyboard"),
        record(3, 5, "KEYBOARD"),
        record(4, 4, "Zebra"),
        record(5, 5, "éclair"),
        record(6, 6, "apple"),
    });
    // The names of three entries differ only in case, so the numbers have to identify the entries
    // in the result.
    std::vector<std::pair<std::int64_t, std::int64_t>> order;
    for (const HIDDeviceInfo& device : merged) {
        order.emplace_back(device.vendorID, device.productID);
    }
    // The accented name sorts between "apple" and the keyboards; comparing UTF-8 bytes would put
    // it after "Zebra". The three keyboards tie on name, so vendor 3 comes before vendor 9, and
    // within vendor 3 product 5 comes before product 7.
    EXPECT_THAT(order, ElementsAre(std::pair{6, 6}, std::pair{5, 5}, std::pair{3, 5}, std::pair{3, 7},
                                   std::pair{9, 1}, std::pair{4, 4}));
}

TEST(HIDDeviceMergerTest, DevicesWithoutIdentifiersMergeUnderZero) {
    const auto merged =
        HIDDeviceMerger::merge({record(0, 0, "Mouse"), record(0, 0, "Pad"), record(1, 1, "Pen")});
    ASSERT_EQ(merged.size(), 2U);
    // The two 0:0 records become one device despite their different names, and "Mouse" is the
    // lesser of the two. Merging goes by the numbers alone.
    EXPECT_EQ(merged[0].id(), "0:0");
    EXPECT_EQ(merged[0].productName, "Mouse");
}

TEST(HIDDevicePropertiesTest, UsagePairsFromTheListOrElseThePrimaryPair) {
    struct Case {
        const char* name;
        std::optional<HidProperty> pairs;
        std::optional<std::int64_t> primaryPage;
        std::optional<std::int64_t> primaryUsage;
        std::vector<HIDUsage> expected;
    };
    // The primary pair is a fallback, used when the list is absent, is not a list or holds no
    // usable element. One good element is enough to ignore it: 1:6 is returned alone although 12:1
    // is offered. Numbers that do not fit an unsigned 32-bit value are dropped, not cut down, so
    // 0x1'0000'0000 gives no usage while 0xFFFF'FFFF is kept. Duplicates stay here; removing them
    // is left to the merger.
    const std::vector<Case> cases = {
        {"no list, primary pair", std::nullopt, 1, 6, {{1, 6}}},
        {"negative primary page", std::nullopt, -1, 6, {}},
        {"primary beyond 32 bits", std::nullopt, 1, 0x1'0000'0000, {}},
        {"only one primary value", std::nullopt, 1, std::nullopt, {}},
        {"elements without a usage",
         HidProperty::List{HidProperty::Dictionary{{"DeviceUsagePage", 1}}},
         12,
         1,
         {{12, 1}}},
        {"one good element wins",
         HidProperty::List{usagePair(1, 6), "junk", usagePair(-1, 2)},
         12,
         1,
         {{1, 6}}},
        {"duplicates kept in order",
         HidProperty::List{usagePair(12, 1), usagePair(1, 6), usagePair(12, 1)},
         std::nullopt,
         std::nullopt,
         {{12, 1}, {1, 6}, {12, 1}}},
        {"not a list", HidProperty("1:6"), 1, 2, {{1, 2}}},
        {"largest usage",
         HidProperty::List{usagePair(0xFFFF'FFFF, 0xFFFF'FFFF)},
         std::nullopt,
         std::nullopt,
         {{0xFFFF'FFFF, 0xFFFF'FFFF}}},
    };
    for (const Case& c : cases) {
        // A null pointer stands for an absent property. Otherwise the pointer refers into the case
        // itself, which outlives the call.
        const HidProperty* pairs = c.pairs ? &*c.pairs : nullptr;
        EXPECT_EQ(HIDDeviceProperties::usagePairs(pairs, c.primaryPage, c.primaryUsage), c.expected)
            << c.name;
    }
}

TEST(HIDDevicePropertiesTest, RecordReadsMissingOrMistypedPropertiesAsEmpty) {
    const SimulatedHidDevice device(HidProperties{
        {"VendorID", "13652"},
        {"Product", 7},
        {"Manufacturer", "Vesk"},
        {"PrimaryUsagePage", 1},
        {"PrimaryUsage", 6},
    });
    // The text "13652" is not parsed into a number and the number 7 is not turned into a name, so
    // both fields keep their defaults. With no usage list, the primary pair supplies 1:6.
    EXPECT_EQ(HIDDeviceProperties::record(device),
              (HIDInterfaceRecord{.manufacturer = "Vesk", .usagePairs = {HIDUsage{1, 6}}}));
}

TEST(HIDDeviceCatalogTest, ListsEveryDeviceOnceWithoutOpeningAnything) {
    SimulatedHidSystem system;
    EXPECT_THAT(HIDDeviceCatalog::connectedDevices(system), IsEmpty());

    // Only this handle is kept, to check below that listing did not leave the device open.
    const auto keys = system.connect(HidProperties{{"VendorID", 0x3554},
                                                   {"ProductID", 0xFA09},
                                                   {"Product", "Vesk R38 Receiver"},
                                                   {"DeviceUsagePairs", HidProperty::List{usagePair(1, 6)}}});
    system.connect(HidProperties{{"VendorID", 0x3554},
                                 {"ProductID", 0xFA09},
                                 {"Product", "Vesk R38 Receiver"},
                                 {"DeviceUsagePairs", HidProperty::List{usagePair(12, 1)}}});
    system.connect(HidProperties{{"VendorID", 0x46D}, {"ProductID", 0xC077}, {"Product", "Mouse"}});

    const auto devices = HIDDeviceCatalog::connectedDevices(system);
    ASSERT_EQ(devices.size(), 2U);
    EXPECT_EQ(devices[0].productName, "Mouse");
    // The id is written in decimal: 0x3554 is 13652 and 0xFA09 is 64009. The receiver comes second
    // because the list is sorted by name.
    EXPECT_EQ(devices[1].id(), "13652:64009");
    EXPECT_THAT(devices[1].usagePairs, ElementsAre(HIDUsage{1, 6}, HIDUsage{12, 1}));
    EXPECT_FALSE(keys->isOpen());
    EXPECT_THAT(system.liveManagers(), IsEmpty());
}

TEST(HIDDeviceInfoTest, DerivedProperties) {
    const HIDDeviceInfo receiver{.vendorID = 0x3554,
                                 .productID = 0xFA09,
                                 .productName = "Vesk R38 Receiver",
                                 .usagePairs = {HIDUsage{1, 6}, HIDUsage{0xFF02, 1}}};
    EXPECT_EQ(receiver.id(), "13652:64009");
    EXPECT_EQ(receiver.identity(), (DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"}));
    // The pair 1:6 makes it a keyboard, and the second pair on page 0xFF02 does not count as
    // consumer control. The remote below, with 12:1 alone, gives the opposite answers.
    EXPECT_TRUE(receiver.isLikelyKeyboard());
    EXPECT_FALSE(receiver.hasConsumerControl());

    const HIDDeviceInfo remote{.usagePairs = {HIDUsage{12, 1}}};
    EXPECT_FALSE(remote.isLikelyKeyboard());
    EXPECT_TRUE(remote.hasConsumerControl());
}

} // namespace
} // namespace kestrune
