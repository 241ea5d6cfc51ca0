/*
 * Pins the byte layout of the 128-byte LED settings block and the rules for decoding and editing
 * it, together with the small value types built from it: brightness, speed, colour, effect,
 * battery, receiver link and lighting state. Block tests start from a sparse map of offset to byte
 * handed to blockWith, run one decoder or edit, and compare the result with an exact value or an
 * exact LightingError. Edits return a new block and leave the source as it was, so several tests
 * compare the two to see which offsets moved. Where one input breaks several rules, the expected
 * error also fixes which check comes first.
 */
#include "LightingTestValues.hpp"
#include "VeskLighting/Block/EffectSettings.hpp"
#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Block/LightColor.hpp"
#include "VeskLighting/Protocol/LightEffect.hpp"
#include "VeskLighting/Protocol/ReceiverLink.hpp"
#include "VeskLighting/State/BatteryStatus.hpp"
#include "VeskLighting/State/LightingState.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::blockWith;
using testing::bytesOf;

// Breathing (id 2) keeps its settings at bytes 60 and 61.
constexpr std::size_t breathingBrightness = 60;
// Speed sits in the high nibble and the colour code in the low one: 0x25 is speed 2 with colour 5,
// cyan.
constexpr std::size_t breathingSpeedColor = 61;

// A block of 127 zeros breaks both rules, and the length is the one reported. At the right length
// the signature needs both closing bytes: 0x5A at 126 is still refused until 0xA5 stands at 127.
TEST(LEDSettingsBlock, RefusesWrongLengthBeforeMissingSignature) {
    EXPECT_EQ(LEDSettingsBlock::make(std::vector<std::uint8_t>(127, 0)),
              std::unexpected(LightingError::WrongBlockLength{127}));
    std::vector<std::uint8_t> unsigned128(128, 0);
    unsigned128[126] = 0x5A;
    EXPECT_EQ(LEDSettingsBlock::make(unsigned128), std::unexpected(LightingError::MissingSignature{}));
    unsigned128[127] = 0xA5;
    EXPECT_TRUE(LEDSettingsBlock::make(unsigned128));
}

// Two bytes can put the block in per-key mode. The flag at byte 9 wins over the effect ID at byte
// 10, so flag 1 with ID 3 reads as perKey and not rainbow; ID 21 means perKey even without the
// flag. With neither, byte 10 is looked up, and an ID outside the table, such as 19, is an error.
TEST(LEDSettingsBlock, ActiveEffect) {
    const auto perKeyByFlag = blockWith({{9, 1}, {10, 3}});
    EXPECT_TRUE(perKeyByFlag.isPerKeyMode());
    EXPECT_EQ(perKeyByFlag.activeEffect(), LightEffect::perKey);
    EXPECT_EQ(blockWith({{10, 21}}).activeEffect(), LightEffect::perKey);
    EXPECT_EQ(blockWith({{10, 3}}).activeEffect(), LightEffect::rainbow);
    EXPECT_EQ(blockWith({{10, 19}}).activeEffect(), std::unexpected(LightingError::UnknownEffect{19}));
}

TEST(LEDSettingsBlock, SettingsOfAnEffectSlot) {
    const auto block = blockWith({{breathingBrightness, 7}, {breathingSpeedColor, 0x25}});
    EXPECT_EQ(block.settings(LightEffect::breathing),
              (EffectSettings{Brightness::make(7).value(), Speed::make(2).value(), LightColor::cyan}));
    // Settings are two-byte pairs that start at 58, one pair per slot: fixed is slot 0, breathing
    // slot 1 at 58 + 2 = 60, and storm slot 17 at 58 + 34 = 92.
    EXPECT_EQ(LEDSettingsBlock::settingsOffset(LightEffect::fixed), 58u);
    EXPECT_EQ(LEDSettingsBlock::settingsOffset(LightEffect::storm), 92u);
    EXPECT_EQ(LEDSettingsBlock::settingsOffset(LightEffect::off), std::nullopt);
    // The payload of this error is the hardware ID, 0 for off and 21 for perKey.
    EXPECT_EQ(block.settings(LightEffect::off), std::unexpected(LightingError::EffectHasNoSettingsSlot{0}));
    EXPECT_EQ(block.settings(LightEffect::perKey),
              std::unexpected(LightingError::EffectHasNoSettingsSlot{21}));
}

// Speed and colour share one byte, so an edit of either has to merge its nibble into the old
// value: 0x25 becomes 0x35 for speed 3 and 0x26 for white, code 6. Writing the whole byte would
// reset the other setting. The offset lists show that nothing else in the block moves.
TEST(LEDSettingsBlock, SpeedAndColourEditsKeepTheOtherNibble) {
    const auto block = blockWith({{breathingSpeedColor, 0x25}});
    const auto faster = block.replacingSpeed(Speed::make(3).value(), LightEffect::breathing);
    ASSERT_TRUE(faster);
    EXPECT_EQ(faster->bytes()[breathingSpeedColor], 0x35);
    EXPECT_EQ(faster->differingOffsets(block), std::vector<int>{61});

    const auto white = block.replacingColor(LightColor::white, LightEffect::breathing);
    ASSERT_TRUE(white);
    EXPECT_EQ(white->bytes()[breathingSpeedColor], 0x26);

    const auto brighter = block.replacingBrightness(Brightness::make(9).value(), LightEffect::breathing);
    ASSERT_TRUE(brighter);
    EXPECT_EQ(brighter->differingOffsets(block), std::vector<int>{60});
    EXPECT_EQ(brighter->bytes()[breathingBrightness], 9);
}

TEST(LEDSettingsBlock, EditsRefuseEffectsWithoutTheSetting) {
    const auto block = blockWith();
    const auto level = Brightness::make(3).value();
    const auto speed = Speed::make(1).value();
    EXPECT_EQ(block.replacingBrightness(level, LightEffect::off),
              std::unexpected(LightingError::EffectHasNoSettingsSlot{0}));
    EXPECT_EQ(block.replacingBrightness(level, LightEffect::perKey),
              std::unexpected(LightingError::EffectHasNoSettingsSlot{21}));
    // A missing speed is reported as such even for off and perKey, which have no settings slot
    // either. Fixed does own a slot, yet its speed cannot be edited. Unlike the slot error, this
    // one carries the effect itself.
    for (LightEffect effect : {LightEffect::off, LightEffect::fixed, LightEffect::perKey}) {
        EXPECT_EQ(block.replacingSpeed(speed, effect),
                  std::unexpected(LightingError::EffectHasNoSpeed{effect}));
    }
    // Rainbow, windmill, waterfall and blossoming have slots but no colour of their own, so a
    // colour edit is refused for them just as it is for off and perKey.
    for (LightEffect effect : {LightEffect::off, LightEffect::rainbow, LightEffect::windmill,
                               LightEffect::waterfall, LightEffect::blossoming, LightEffect::perKey}) {
        EXPECT_EQ(block.replacingColor(LightColor::red, effect),
                  std::unexpected(LightingError::EffectHasNoColor{effect}));
    }
}

// Choosing an ordinary effect must clear the flag at byte 9 as well as write byte 10. With the
// flag left at 1, activeEffect would go on answering perKey whatever ID was stored.
TEST(LEDSettingsBlock, ChoosingAnEffectLeavesPerKeyMode) {
    const auto perKey = blockWith({{9, 1}, {10, 21}});
    const auto off = perKey.replacingEffect(LightEffect::off);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->bytes()[9], 0);
    EXPECT_EQ(off->bytes()[10], 0);
    EXPECT_EQ(perKey.replacingEffect(LightEffect::storm)->effectID(), 18);
    // Per-key mode cannot be chosen as an ordinary effect, even from a block already in it;
    // enablingPerKeyMode is the way in.
    EXPECT_EQ(perKey.replacingEffect(LightEffect::perKey),
              std::unexpected(LightingError::PerKeyNotSupported{}));

    // Entering per-key mode sets three bytes together: flag 9 to 1, effect ID 10 to 21, and the
    // per-key brightness at 94, which follows directly after storm's pair at 92 and 93.
    const auto enabled = blockWith({{10, 2}}).enablingPerKeyMode(Brightness::make(6).value());
    EXPECT_EQ(enabled.perKeyFlag(), 1);
    EXPECT_EQ(enabled.effectID(), 21);
    EXPECT_EQ(enabled.bytes()[94], 6);
}

// The block the method is called on supplies everything except the lighting bytes, which come from
// the argument. Bytes 3 and 24 therefore keep the current values, so that undoing a lighting
// change does not also undo unrelated settings.
TEST(LEDSettingsBlock, RestoringTakesOnlyTheLightingBytes) {
    std::map<std::size_t, std::uint8_t> snapshotBytes{{3, 0x33}, {24, 0x44}};
    std::map<std::size_t, std::uint8_t> currentBytes{{3, 0x03}, {24, 0x04}};
    for (std::size_t offset = 9; offset <= 10; ++offset) {
        snapshotBytes[offset] = 0x01;
    }
    // The fill reaches two bytes past the restored range on both sides. That makes the edges
    // visible: 57 and 98 keep 0x11, while 58 and 97 take 0xAA.
    for (std::size_t offset = 56; offset <= 99; ++offset) {
        snapshotBytes[offset] = 0xAA;
        currentBytes[offset] = 0x11;
    }
    const auto restored = blockWith(currentBytes).restoringLighting(blockWith(snapshotBytes));
    EXPECT_EQ(restored.bytes()[3], 0x03);
    EXPECT_EQ(restored.bytes()[24], 0x04);
    EXPECT_EQ(restored.bytes()[9], 0x01);
    EXPECT_EQ(restored.bytes()[10], 0x01);
    EXPECT_EQ(restored.bytes()[57], 0x11);
    EXPECT_EQ(restored.bytes()[58], 0xAA);
    EXPECT_EQ(restored.bytes()[94], 0xAA);
    EXPECT_EQ(restored.bytes()[97], 0xAA);
    EXPECT_EQ(restored.bytes()[98], 0x11);
}

// In per-key mode the default is byte 94, and otherwise the brightness of the active effect. It
// falls back to 5 where that gives no usable light: an out-of-range byte 94, off, or an effect at
// brightness 0.
TEST(LEDSettingsBlock, DefaultPerKeyBrightness) {
    struct Row {
        std::map<std::size_t, std::uint8_t> bytes;
        int expected;
    };
    const Row rows[] = {
        {{{9, 1}, {94, 7}}, 7},
        {{{9, 1}, {94, 12}}, 5},                  // out of range in per-key mode
        {{{10, 0}}, 5},                           // off
        {{{10, 2}, {breathingBrightness, 0}}, 5}, // a dark effect
        {{{10, 2}, {breathingBrightness, 3}}, 3},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(blockWith(row.bytes).defaultPerKeyBrightness(), Brightness::make(row.expected));
    }
    // The fallback does not hide a damaged block. Outside per-key mode an unknown effect or a
    // brightness of 10 is returned as an error, whereas an out-of-range byte 94 in per-key mode
    // merely yields 5.
    EXPECT_EQ(blockWith({{10, 19}}).defaultPerKeyBrightness(),
              std::unexpected(LightingError::UnknownEffect{19}));
    EXPECT_EQ(blockWith({{10, 2}, {breathingBrightness, 10}}).defaultPerKeyBrightness(),
              std::unexpected(LightingError::BrightnessOutOfRange{10}));
}

TEST(EffectSettings, DecodingChecksBrightnessThenSpeedThenColour) {
    // The first pair is wrong in all three parts, brightness 10, speed 9 and colour 9, and only
    // the brightness is reported. 0x58 then has speed 5 and colour 8, and speed wins; 0x48 has a
    // valid speed 4, so colour 8 is finally named. 0x47 holds the highest speed and colour allowed
    // and comes back unchanged from pairBytes.
    EXPECT_EQ(decodeEffectSettings(10, 0x99), std::unexpected(LightingError::BrightnessOutOfRange{10}));
    EXPECT_EQ(decodeEffectSettings(9, 0x58), std::unexpected(LightingError::SpeedOutOfRange{5}));
    EXPECT_EQ(decodeEffectSettings(9, 0x48), std::unexpected(LightingError::ColorOutOfRange{8}));
    const auto settings = decodeEffectSettings(9, 0x47);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->pairBytes(), (std::array<std::uint8_t, 2>{9, 0x47}));
}

TEST(LightingLevels, Ranges) {
    EXPECT_EQ(Brightness::make(-1), std::unexpected(LightingError::BrightnessOutOfRange{-1}));
    EXPECT_EQ(Brightness::make(10), std::unexpected(LightingError::BrightnessOutOfRange{10}));
    EXPECT_EQ(Brightness::make(9)->level(), 9);
    EXPECT_EQ(Speed::make(5), std::unexpected(LightingError::SpeedOutOfRange{5}));
    EXPECT_EQ(Speed::make(0)->level(), 0);
    // There are two lookups by colour code. This one explains a bad code with an error, while
    // lightColor just returns nullopt. Codes end at 7, random.
    EXPECT_EQ(lightColorWithCode(8), std::unexpected(LightingError::ColorOutOfRange{8}));
    EXPECT_EQ(lightColorWithCode(7), LightColor::random);
    EXPECT_EQ(lightColor(2), LightColor::blue);
    EXPECT_EQ(lightColor(8), std::nullopt);
}

TEST(LightEffect, TableValues) {
    EXPECT_EQ(hardwareID(LightEffect::storm), 18);
    EXPECT_EQ(hardwareID(LightEffect::perKey), 21);
    EXPECT_EQ(driverName(LightEffect::scanner), "Retinue scanning");
    EXPECT_EQ(settingsSlot(LightEffect::fixed), 0);
    EXPECT_EQ(settingsSlot(LightEffect::perKey), std::nullopt);
    EXPECT_FALSE(hasSpeed(LightEffect::fixed));
    EXPECT_FALSE(hasColor(LightEffect::blossoming));
    // Off can be selected although it has no settings to edit, which is why the editable list
    // starts at fixed and not at off.
    EXPECT_TRUE(isSelectable(LightEffect::off));
    EXPECT_FALSE(isSelectable(LightEffect::perKey));
    const auto editable = editableEffects();
    EXPECT_EQ(editable.front(), LightEffect::fixed);
    EXPECT_EQ(editable.back(), LightEffect::storm);
    EXPECT_EQ(lightEffect(4), LightEffect::flashAway);
    // IDs 19 and 20 lie in the gap between storm, 18, and perKey, 21. They must not map to an
    // effect.
    EXPECT_EQ(lightEffect(20), std::nullopt);
}

// Selecting by ID separates a known but unsupported mode, 21, from an ID that means nothing. IDs
// are taken as plain integers and reported whole: 300 is refused as 300 and not cut down to a
// byte, where it would become 44.
TEST(LightEffect, SelectableByHardwareID) {
    EXPECT_EQ(selectableLightEffect(0), LightEffect::off);
    EXPECT_EQ(selectableLightEffect(18), LightEffect::storm);
    EXPECT_EQ(selectableLightEffect(21), std::unexpected(LightingError::PerKeyNotSupported{}));
    EXPECT_EQ(selectableLightEffect(19), std::unexpected(LightingError::UnknownEffect{19}));
    EXPECT_EQ(selectableLightEffect(300), std::unexpected(LightingError::UnknownEffect{300}));
    EXPECT_EQ(lightEffectWithHardwareID(-1), std::unexpected(LightingError::UnknownEffect{-1}));
    EXPECT_EQ(lightEffectWithHardwareID(21), LightEffect::perKey);
}

// Cycling moves around a ring of the 18 effects from fixed to storm, so 18 steps lead back to the
// start. Breathing is at index 1: 1 + 20 = 21, which wraps to 3, flashAway. Backwards, 0 - 37
// wraps to 17, storm. Off is outside the ring but behaves like index -1: one step gives fixed,
// zero steps storm, and -1 blossoming. PerKey has no place in it and gives nullopt.
TEST(LightEffect, Cycling) {
    struct Row {
        LightEffect from;
        int steps;
        std::optional<LightEffect> expected;
    };
    const Row rows[] = {
        {LightEffect::off, 1, LightEffect::fixed},       {LightEffect::off, 0, LightEffect::storm},
        {LightEffect::off, -1, LightEffect::blossoming}, {LightEffect::fixed, 18, LightEffect::fixed},
        {LightEffect::fixed, -1, LightEffect::storm},    {LightEffect::storm, 1, LightEffect::fixed},
        {LightEffect::fixed, -37, LightEffect::storm},   {LightEffect::breathing, 20, LightEffect::flashAway},
        {LightEffect::perKey, 3, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(cycled(row.from, row.steps), row.expected) << rawValue(row.from) << " by " << row.steps;
    }
}

// The first byte is the percentage, valid from 1 to 100: hex 64 is 100 and hex 65, 101, is
// refused. Zero is refused too, even with a charging mark behind it. The second byte is optional;
// 10 means charging, 00 and 01 do not, and without it the charging state stays unknown, not false.
TEST(BatteryStatus, DecodesPercentAndChargingMark) {
    struct Row {
        std::string_view payload;
        std::expected<BatteryStatus, LightingError> expected;
    };
    const Row rows[] = {
        {"64 10", BatteryStatus{100, true}},
        {"32 00", BatteryStatus{50, false}},
        {"32 01", BatteryStatus{50, false}},
        {"32", BatteryStatus{50, std::nullopt}},
        {"01", BatteryStatus{1, std::nullopt}},
        {"00", std::unexpected(LightingError::BatteryOutOfRange{0})},
        {"00 10", std::unexpected(LightingError::BatteryOutOfRange{0})},
        {"65", std::unexpected(LightingError::BatteryOutOfRange{101})},
        {"", std::unexpected(LightingError::BatteryReplyTooShort{})},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(decodeBatteryStatus(bytesOf(row.payload)), row.expected) << row.payload;
    }
}

// Only the first byte decides. Both 01 and 80 count as online, while 00 is away even when a 01
// follows it. An empty reply is an error and is not taken for an absent keyboard.
TEST(ReceiverLink, DecodesPresence) {
    EXPECT_EQ(decodeReceiverLink(bytesOf("01")), ReceiverLink::keyboardOnline);
    EXPECT_EQ(decodeReceiverLink(bytesOf("80 00")), ReceiverLink::keyboardOnline);
    EXPECT_EQ(decodeReceiverLink(bytesOf("00 01")), ReceiverLink::keyboardAway);
    EXPECT_EQ(decodeReceiverLink({}), std::unexpected(LightingError::OnlineReplyTooShort{}));
}

TEST(LightingState, DecodesTheBlock) {
    const BatteryStatus battery{80, false};
    const auto state = decodeLightingState(
        blockWith({{10, 2}, {24, 0x07}, {breathingBrightness, 4}, {breathingSpeedColor, 0x12}}), battery);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->effectID, 2);
    EXPECT_EQ(state->effect, LightEffect::breathing);
    EXPECT_EQ(state->settings,
              (EffectSettings{Brightness::make(4).value(), Speed::make(1).value(), LightColor::blue}));
    EXPECT_EQ(state->sleepCode, 0x07);
    EXPECT_EQ(state->battery, battery);

    // An unknown effect ID does not fail the decoding, unlike activeEffect on the same block. The
    // raw ID is kept and the effect and its settings stay empty, so the rest of the state can
    // still be shown.
    const auto unknown = decodeLightingState(blockWith({{10, 19}}), std::nullopt);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->effectID, 19);
    EXPECT_EQ(unknown->effect, std::nullopt);
    EXPECT_EQ(unknown->settings, std::nullopt);

    // PerKey is a known effect without a settings slot, so here empty settings are a normal answer
    // and not an error.
    const auto perKey = decodeLightingState(blockWith({{9, 1}, {10, 21}}), std::nullopt);
    ASSERT_TRUE(perKey);
    EXPECT_EQ(perKey->effect, LightEffect::perKey);
    EXPECT_EQ(perKey->settings, std::nullopt);
    EXPECT_EQ(perKey->perKeyFlag, 1);

    // A known effect with unreadable settings does fail as a whole: 0x58 asks for speed 5, one
    // above the limit.
    EXPECT_EQ(decodeLightingState(blockWith({{10, 2}, {breathingSpeedColor, 0x58}}), std::nullopt),
              std::unexpected(LightingError::SpeedOutOfRange{5}));
}

} // namespace
} // namespace kestrune
