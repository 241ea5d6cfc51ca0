/*
 * Checks the previews that LightingDryRun makes of a lighting change from the requested values
 * alone. A preview starts from an example state, lists the bytes that differ from it as offset,
 * old value and new value, and carries the packets that transfer the whole result. Block previews
 * take 10 writeLEDBlock packets; a paint that alters the key table adds 27 writeKeyColors packets.
 * The tests compare the byte list, then the transfer.
 */
#include "LightingTestValues.hpp"
#include "VeskLighting/Client/LightingDryRun.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskLighting/Protocol/LightingTransfer.hpp"

#include <gtest/gtest.h>

namespace kestrune {

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in kestrune, outside the
// unnamed namespace. The casts print the bytes as numbers instead of characters.
inline void PrintTo(const LightingDryRun::ByteChange& change, std::ostream* out) {
    *out << "{" << change.offset << ": " << int(change.before) << " -> " << int(change.after) << "}";
}

namespace {

using Change = LightingDryRun::ByteChange;

Brightness level(int value) {
    return Brightness::make(value).value();
}

KeyLED dryRunLed(int index) {
    return KeyLED::make(index).value();
}

// A whole transfer of `count` packets of one command, in order.
void expectWholeTransfer(const std::vector<LightingPacket>& packets, LightingCommand command,
                         std::size_t count) {
    // A failure here returns from the helper and keeps the loop from indexing past the end; the
    // calling test still goes on.
    ASSERT_EQ(packets.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(packets[i].command(), command);
        EXPECT_EQ(packets[i].index(), i);
        EXPECT_EQ(packets[i].total(), count);
    }
}

TEST(LightingDryRunTest, ABlockChangeAltersOneByteOfAnExampleThatShowsSomethingElse) {
    struct Case {
        LightingChange change;
        LightEffect example;
        Change byte;
    };
    // The example must differ from the requested value, or there would be no byte to show: level 9
    // starts from 8, level 0 from 1, and asking for the fixed effect starts from breathing. Byte
    // 61 holds speed in its high four bits and colour in its low four, so speed 4 turns 0x30 into
    // 0x40 and cyan turns 0x00 into 0x05.
    const Case cases[] = {
        {LightingChange(level(9)), LightEffect::fixed, {58, 8, 9}},
        {LightingChange(level(0)), LightEffect::fixed, {58, 1, 0}},
        {LightingChange(LightEffect::fixed), LightEffect::breathing, {10, 2, 1}},
        {LightingChange(LightEffect::off), LightEffect::fixed, {10, 1, 0}},
        {LightingChange(LightEffect::storm), LightEffect::fixed, {10, 1, 18}},
        {LightingChange(Speed::make(4).value()), LightEffect::breathing, {61, 0x30, 0x40}},
        {LightingChange(Speed::make(0).value()), LightEffect::breathing, {61, 0x10, 0x00}},
        {LightingChange(LightColor::red), LightEffect::breathing, {61, 0x01, 0x00}},
        {LightingChange(LightColor::cyan), LightEffect::breathing, {61, 0x00, 0x05}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte.offset);
        const auto preview = LightingDryRun::setting(c.change);
        ASSERT_TRUE(preview) << LightingFailureText::text(preview.error(), AppLanguage::portuguese);
        EXPECT_EQ(preview->exampleEffect, c.example);
        EXPECT_EQ(preview->byteChanges, (std::vector<Change>{c.byte}));
        expectWholeTransfer(preview->packets, LightingCommand::writeLEDBlock, 10);
        const std::vector<std::uint8_t> sent = transferData(preview->packets);
        // The packets are joined again to show that they carry the listed change and still end in
        // the block's signature.
        EXPECT_EQ(sent[c.byte.offset], c.byte.after);
        EXPECT_EQ(testing::hexOf(std::span(sent).last(2)), "5A A5");
    }
    EXPECT_EQ(LightingDryRun::settingBrightness(level(9)), LightingDryRun::setting(LightingChange(level(9))));
}

TEST(LightingDryRunTest, PerKeyModeSwitchesOnAndOffOverTheExampleBlocks) {
    const auto on = LightingDryRun::enablingPerKeyMode(level(2));
    ASSERT_TRUE(on);
    EXPECT_EQ(on->exampleEffect, LightEffect::rainbowWheel);
    // Three bytes move: the mode flag at 9, the effect at 10 from rainbowWheel (6) to perKey (21),
    // and this mode's brightness at 94.
    EXPECT_EQ(on->byteChanges, (std::vector<Change>{{9, 0, 1}, {10, 6, 21}, {94, 0, 2}}));
    expectWholeTransfer(on->packets, LightingCommand::writeLEDBlock, 10);

    // The example's brightness at 94 is already 0, so asking for level 0 leaves that byte out of
    // the list.
    EXPECT_EQ(LightingDryRun::enablingPerKeyMode(level(0))->byteChanges,
              (std::vector<Change>{{9, 0, 1}, {10, 6, 21}}));

    const auto off = LightingDryRun::disablingPerKeyMode(LightEffect::fixed);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->exampleEffect, LightEffect::perKey);
    EXPECT_EQ(off->byteChanges, (std::vector<Change>{{9, 1, 0}, {10, 21, 1}}));
    expectWholeTransfer(off->packets, LightingCommand::writeLEDBlock, 10);
}

TEST(LightingDryRunTest, PerKeyModeIsNeverAnEffectToChangeOrReturnTo) {
    const LightingError refused = LightingError::PerKeyNotSupported{};
    EXPECT_EQ(LightingDryRun::setting(LightingChange(LightEffect::perKey)).error(), refused);
    EXPECT_EQ(LightingDryRun::disablingPerKeyMode(LightEffect::perKey).error(), refused);
}

TEST(LightingDryRunTest, APaintWritesTheTableOnlyWhenItChangesAndAlwaysSwitchesTheModeOn) {
    const LEDColor blue{0, 0, 255};
    // The example table already has LED 0 in this blue, so the paint changes nothing there and
    // only the mode transfer remains.
    const auto same = LightingDryRun::paintingKeys({{dryRunLed(0), blue}}, OtherKeysPolicy::keep, level(2));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->exampleEffect, LightEffect::rainbowWheel);
    EXPECT_TRUE(same->tableByteChanges.empty());
    EXPECT_TRUE(same->tablePackets.empty());
    EXPECT_EQ(same->modeByteChanges, LightingDryRun::enablingPerKeyMode(level(2))->byteChanges);
    EXPECT_EQ(same->modePackets, LightingDryRun::enablingPerKeyMode(level(2))->packets);

    const auto dark = LightingDryRun::paintingKeys({}, OtherKeysPolicy::off, level(5));
    ASSERT_TRUE(dark);
    // The table is three planes of 126 bytes, red, green and blue, so LED 0's blue is at 2 * 126 +
    // 0 = 252. It is the one lit byte to darken.
    EXPECT_EQ(dark->tableByteChanges, (std::vector<Change>{{252, 255, 0}}));
    expectWholeTransfer(dark->tablePackets, LightingCommand::writeKeyColors, 27);

    // Kept LEDs stay lit; a new colour lands in each of its three planes.
    const auto painted =
        LightingDryRun::paintingKeys({{dryRunLed(125), {1, 2, 3}}}, OtherKeysPolicy::keep, level(5));
    ASSERT_TRUE(painted);
    // LED 125 has its red at 125, its green at 126 + 125 = 251 and its blue at 252 + 125 = 377,
    // the last byte of the table.
    EXPECT_EQ(painted->tableByteChanges, (std::vector<Change>{{125, 0, 1}, {251, 0, 2}, {377, 0, 3}}));
    EXPECT_EQ(painted->tablePackets.size(), 27u);
}

} // namespace
} // namespace kestrune
