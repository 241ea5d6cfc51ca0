/*
 * Checks how directKeyTable turns shortcuts keyed by HID usage into strokes that can be posted
 * straight to a uinput device. A poster wraps a sink, the table is built from that poster and a
 * list of shortcuts, and find then looks up a scan value and gives an evdev key with its
 * modifiers. Building gives null when the sink is of another kind or when no shortcut has an evdev
 * key.
 */
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/RecordingInputSink.hpp"
#include "Platform/Input/UinputInputSink.hpp"
#include "Support/RecordingUinput.hpp"
#include "VeskEngine/DirectKeyTables.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

constexpr HIDUsage f5 = HIDUsage::keyboard(0x3E);
constexpr HIDUsage f6 = HIDUsage::keyboard(0x3F);
// A scan value has the usage page in its high half and the usage in its low half: page 7 and usage
// 0x3E make 0x7003E.
constexpr std::uint32_t f5Scan = 0x7003E;
constexpr std::uint32_t f6Scan = 0x7003F;
// Virtual key codes: C, and one no evdev key gives.
constexpr std::uint16_t keyC = 8;
constexpr std::uint16_t noKey = 0xFFFF;

TEST(DirectKeyTablesTest, TheInputThreadPostsOnlyThroughAUinputSink) {
    testing::RecordingUinput port;
    const std::shared_ptr<SyntheticInputSink> uinput = UinputInputSink::create(port);
    ASSERT_NE(uinput, nullptr);
    auto recording = std::make_shared<RecordingInputSink>();
    const std::vector<std::pair<HIDUsage, KeyCombo>> copy{{f5, KeyCombo{keyC, Modifiers::command(), "⌘C"}}};
    struct Case {
        const char* sink;
        std::shared_ptr<SyntheticInputSink> posting;
        bool hasTable;
    };
    const Case cases[] = {
        {"uinput", uinput, true},
        // XTest's connection, or a sink of another kind, belongs to the main loop.
        {"another kind", recording, false},
    };
    for (const Case& c : cases) {
        // The one shortcut in the list has an evdev key, so a null table here can only be due to
        // the sink.
        const auto table = directKeyTable(KeyCombinationPoster::sharing(c.posting), copy, {});
        EXPECT_EQ(table != nullptr, c.hasTable) << c.sink;
    }
}

TEST(DirectKeyTablesTest, EachShortcutPressesItsEvdevKeyWithItsModifiersAndOneWithoutAKeyIsLeftOut) {
    testing::RecordingUinput port;
    const auto combinations = KeyCombinationPoster::sharing(UinputInputSink::create(port));
    const auto table = directKeyTable(
        combinations,
        {{f5, KeyCombo{keyC, Modifiers::command(), "⌘C"}}, {f6, KeyCombo{noKey, Modifiers::control(), "?"}}},
        [] { return true; });
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->poster(), combinations);
    const DirectKeyTable::Stroke* copy = table->find(f5Scan);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->key, KEY_C);
    // In a terminal the command key and a letter copy as terminals do.
    EXPECT_THAT(copy->modifiers.all(), ElementsAre(KEY_LEFTCTRL, KEY_LEFTSHIFT));
    EXPECT_EQ(table->find(f6Scan), nullptr);

    // A table that would hold no stroke is not built at all, whether its only shortcut was left
    // out or the list was empty.
    EXPECT_EQ(directKeyTable(combinations, {{f6, KeyCombo{noKey, Modifiers::control(), "?"}}}, {}), nullptr);
    EXPECT_EQ(directKeyTable(combinations, {}, {}), nullptr);
}

} // namespace
} // namespace kestrune
