// Per-key plans and the records of per-key writes.

#include "LightingTestValues.hpp"
#include "VeskLighting/Client/PerKeyResults.hpp"
#include "VeskLighting/Keys/KeyColorPlan.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::blockWith;

// Throws on an index that `make` refuses, so a wrong index ends the test.
KeyLED planLed(int index) {
    return KeyLED::make(index).value();
}

// Gives every byte the same value, so each LED has three equal parts: `planTable(7)` shows {7, 7,
// 7} on LED 3.
KeyColorTable planTable(std::uint8_t fill) {
    return KeyColorTable::make(std::vector<std::uint8_t>(KeyColorTable::length, fill)).value();
}

TEST(KeyColorPlanTest, APaintRewritesTheWholeTableOrNothing) {
    const KeyColorTable dark = planTable(0);
    const KeyColorTable lit = planTable(7);
    // The three empty plans have one thing in common: the painted table equals the current one. No
    // keys are painted, dark keys are turned off, or LED 3 gets the colour it already has.
    EXPECT_TRUE(KeyColorPlan::painting({}, OtherKeysPolicy::keep, lit).empty());
    EXPECT_EQ(KeyColorPlan::painting({}, OtherKeysPolicy::off, lit).size(), 27u);
    EXPECT_TRUE(KeyColorPlan::painting({}, OtherKeysPolicy::off, dark).empty());
    EXPECT_TRUE(KeyColorPlan::painting({{planLed(3), {7, 7, 7}}}, OtherKeysPolicy::keep, lit).empty());

    // One changed LED still sends all 27 packets, numbered from 0 to 26, with LED 0's first part
    // at the start of the first payload.
    const auto packets = KeyColorPlan::painting({{planLed(0), {9, 0, 0}}}, OtherKeysPolicy::keep, dark);
    ASSERT_EQ(packets.size(), 27u);
    EXPECT_EQ(packets[0].payload()[0], 9);
    EXPECT_EQ(packets[0].payload().size(), 14u);
    EXPECT_EQ(packets[26].index(), 26);
    EXPECT_EQ(packets[26].command(), LightingCommand::writeKeyColors);
}

TEST(KeyColorPlanTest, PerKeyModeChangesOnlyWhatDiffers) {
    // Per-key mode already on, with its brightness of 4 in byte 94; asking for 4 again needs no
    // packet.
    const LEDSettingsBlock perKey = blockWith({{9, 1}, {10, 21}, {94, 4}});
    EXPECT_TRUE(KeyColorPlan::enablingPerKeyMode(Brightness::make(4).value(), perKey).empty());
    const auto packets = KeyColorPlan::enablingPerKeyMode(Brightness::make(6).value(), perKey);
    ASSERT_EQ(packets.size(), 10u);
    // Each packet carries 14 bytes, so packet 6 starts at byte 6 * 14 = 84 and byte 94 is its
    // eleventh.
    EXPECT_EQ(packets[6].payload()[94 - 84], 6);

    // Paints nothing and keeps the other keys, so any transfer below comes from the mode alone:
    // none when it is already on, one when the block shows another effect.
    const PerKeyPaintRequest request{{}, OtherKeysPolicy::keep, Brightness::make(4).value()};
    EXPECT_TRUE(KeyColorPlan::sequence(request, planTable(1), perKey).isEmpty());
    EXPECT_EQ(KeyColorPlan::sequence(request, planTable(1), blockWith({{10, 1}})).transfers().size(), 1u);
    EXPECT_TRUE(KeyColorPlan::reverting({perKey, planTable(1)}, perKey, planTable(1)).isEmpty());
    // Block and table both differ here, so two transfers result, and their order is fixed: the
    // block first, then the colours.
    const auto back = KeyColorPlan::reverting({blockWith({{10, 1}}), planTable(2)}, perKey, planTable(1));
    ASSERT_EQ(back.transfers().size(), 2u);
    EXPECT_EQ(back.transfers()[0].front().command(), LightingCommand::writeLEDBlock);
    EXPECT_EQ(back.transfers()[1].front().command(), LightingCommand::writeKeyColors);

    const std::vector<LightingPacket> three(packets.begin(), packets.begin() + 3);
    // Empty transfers are dropped when the sequence is built, so `isEmpty()` and the transfer
    // count speak only of real packets.
    EXPECT_EQ(PerKeyWriteSequence({{}, three, {}}).transfers(),
              std::vector<std::vector<LightingPacket>>{three});
}

TEST(PerKeyResultsTest, RecordsTellWhatChangedAndWhetherTheKeyboardKeptIt) {
    const KeyColorTable before = planTable(0);
    const KeyColorTable sent = before.painting({{planLed(5), {0, 0, 9}}});
    // The packets took 1, 1 and 3 tries: 5 tries for 3 packets make 2 resends. The changed LEDs
    // come from comparing the tables before and sent, which differ only at LED 5.
    KeyTableWrite write{before, sent, {1, 1, 3}, KeyColorVerification::Matches{}, sent};
    EXPECT_EQ(write.resends(), 2);
    EXPECT_EQ(write.changedLEDs(), std::vector{planLed(5)});

    const LEDSettingsBlock block = blockWith({{10, 1}});
    const LightingWriteResult unchangedMode{block, std::nullopt, {}, std::nullopt, std::nullopt, false};
    // Neither half sent anything. That counts as confirmed although nothing was verified, since
    // there was nothing for the keyboard to keep.
    const KeyPaintResult nothing{KeyTableWrite{before, std::nullopt, {}, std::nullopt, std::nullopt},
                                 unchangedMode, std::nullopt, std::nullopt};
    EXPECT_TRUE(nothing.wasUnchanged());
    EXPECT_TRUE(nothing.isConfirmed());
    EXPECT_EQ(nothing.table.resends(), 0);

    // A difference in the table alone must deny the confirmation, so the mode half is given a
    // matching check.
    write.verification = KeyColorVerification::Differs{{252}};
    LightingWriteResult matchedMode = unchangedMode;
    matchedMode.sent = block;
    matchedMode.verification = LightingVerification::Matches{};
    EXPECT_FALSE((KeyPaintResult{write, matchedMode, std::nullopt, std::nullopt}.isConfirmed()));
}

} // namespace
} // namespace kestrune
