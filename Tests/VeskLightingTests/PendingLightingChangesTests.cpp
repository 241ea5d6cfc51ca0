/*
 * Checks how lighting changes collect while they wait, and how they are then applied to a settings
 * block. A pending effect is either a fixed choice or a number of steps through the cycle, and
 * brightness is likewise a level or a number of steps. Adding and merging reduce these to the
 * smallest equivalent intent, without knowing the block. Only `edit` looks at a block: it resolves
 * the steps against the bytes there and returns a changed block or the reason for refusing. The
 * blocks are built from pairs of byte offset and value, with the effect in byte 10.
 */
#include "LightingTestValues.hpp"
#include "VeskLighting/Block/PendingLightingChanges.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace kestrune {
namespace {

using testing::blockWith;
using BrightnessIntent = PendingLightingChanges::BrightnessIntent;
using EffectIntent = PendingLightingChanges::EffectIntent;

// Takes levels from 0 to 9; `value()` throws on one that `make` refuses.
Brightness pendingLevel(int value) {
    return Brightness::make(value).value();
}

PendingLightingChanges withEffect(LightEffect effect) {
    return {.effect = EffectIntent::set(effect)};
}

// There are 18 editable effects, so whole turns leave nothing to do and give no intent. The rest
// becomes a forward count: 19 is 1 step, and one step back is 17 forward.
TEST(PendingLightingChanges, CycleCountsReduceModuloTheEditableEffects) {
    EXPECT_EQ(PendingLightingChanges::cycle(0), std::nullopt);
    EXPECT_EQ(PendingLightingChanges::cycle(18), std::nullopt);
    EXPECT_EQ(PendingLightingChanges::cycle(-36), std::nullopt);
    EXPECT_EQ(PendingLightingChanges::cycle(19)->cycleCount(), 1);
    EXPECT_EQ(PendingLightingChanges::cycle(-1)->cycleCount(), 17);
}

TEST(PendingLightingChanges, EffectSteps) {
    PendingLightingChanges pending;
    for (int step = 0; step < 9; ++step) {
        pending = pending.addingEffectStep();
    }
    EXPECT_EQ(pending.effect->cycleCount(), 9);
    // Nine more steps make 18, a full turn, so the intent disappears instead of staying as a count
    // of 0. The next step starts again at 1.
    for (int step = 0; step < 9; ++step) {
        pending = pending.addingEffectStep();
    }
    EXPECT_EQ(pending.effect, std::nullopt);
    EXPECT_EQ(pending.addingEffectStep().effect->cycleCount(), 1);

    // A step on a chosen effect moves the choice itself, with no cycle count beside it. The last
    // effect wraps to the first, off goes to the first, and per-key stays where it is because it
    // is outside the cycle.
    EXPECT_EQ(withEffect(LightEffect::storm).addingEffectStep().effect,
              EffectIntent::set(LightEffect::fixed));
    EXPECT_EQ(withEffect(LightEffect::off).addingEffectStep().effect, EffectIntent::set(LightEffect::fixed));
    EXPECT_EQ(withEffect(LightEffect::perKey).addingEffectStep().effect,
              EffectIntent::set(LightEffect::perKey));
}

// The two effect steps and the +2 in brightness are dropped, not added to the new values: an
// absolute choice makes earlier steps meaningless. Speed and colour are stored as plain values.
TEST(PendingLightingChanges, AbsoluteChangesReplaceTheirIntent) {
    const auto stepped =
        PendingLightingChanges{}.addingEffectStep().addingEffectStep().adjustingBrightness(2);
    const auto merged = stepped.merging(LightingChange(LightEffect::ripples))
                            .merging(LightingChange(pendingLevel(4)))
                            .merging(LightingChange(Speed::make(1).value()))
                            .merging(LightingChange(LightColor::cyan));
    EXPECT_EQ(merged, (PendingLightingChanges{.effect = EffectIntent::set(LightEffect::ripples),
                                              .brightness = BrightnessIntent::set(pendingLevel(4)),
                                              .speed = Speed::make(1).value(),
                                              .color = LightColor::cyan}));
}

TEST(PendingLightingChanges, BrightnessSteps) {
    const PendingLightingChanges empty;
    // Steps are held within -9 to 9, enough to cross the whole range from any level: 5 + 6 = 11
    // becomes 9. Steps that cancel out leave no intent.
    EXPECT_EQ(empty.adjustingBrightness(5).adjustingBrightness(6).brightness, BrightnessIntent::steps(9));
    EXPECT_EQ(empty.adjustingBrightness(3).adjustingBrightness(-3).brightness, std::nullopt);
    EXPECT_EQ(empty.adjustingBrightness(-20).brightness, BrightnessIntent::steps(-9));
    EXPECT_EQ(empty.adjustingBrightness(0).brightness, std::nullopt);
    // Adding 1 to the largest int would overflow if the sum were formed unclamped; the result must
    // still be 9 steps.
    EXPECT_EQ(empty.adjustingBrightness(std::numeric_limits<int>::max()).adjustingBrightness(1).brightness,
              BrightnessIntent::steps(9));

    // With a level already chosen the steps are worked in at once and held to the range: 7 + 4 =
    // 11 gives 9, and 2 - 5 = -3 gives 0.
    const PendingLightingChanges setTo7{.brightness = BrightnessIntent::set(pendingLevel(7))};
    EXPECT_EQ(setTo7.adjustingBrightness(4).brightness, BrightnessIntent::set(pendingLevel(9)));
    const PendingLightingChanges setTo2{.brightness = BrightnessIntent::set(pendingLevel(2))};
    EXPECT_EQ(setTo2.adjustingBrightness(-5).brightness, BrightnessIntent::set(pendingLevel(0)));
    EXPECT_EQ(setTo2.adjustingBrightness(std::numeric_limits<int>::min()).brightness,
              BrightnessIntent::set(pendingLevel(0)));
}

TEST(PendingLightingChanges, EditResolvesBrightnessStepsAgainstTheBlock) {
    // Effect 2 keeps its brightness in byte 60. From there 2 - 3 is held at 0, and 4 + 9 at 9.
    const auto breathing = [](int brightness) {
        return blockWith({{10, 2}, {60, static_cast<std::uint8_t>(brightness)}});
    };
    const PendingLightingChanges darker{.brightness = BrightnessIntent::steps(-3)};
    EXPECT_EQ(darker.edit(breathing(2))->bytes()[60], 0);
    const PendingLightingChanges brighter{.brightness = BrightnessIntent::steps(9)};
    EXPECT_EQ(brighter.edit(breathing(4))->bytes()[60], 9);
}

TEST(PendingLightingChanges, EditCyclesFromTheShownEffect) {
    const PendingLightingChanges next{.effect = PendingLightingChanges::cycle(1)};
    // One step from effect 18 wraps to 1, and from off (0) it also lands on 1. A block in per-key
    // mode or with an unknown effect has no place in the cycle, so it is refused and not guessed
    // at.
    EXPECT_EQ(next.edit(blockWith({{10, 18}}))->effectID(), 1);
    EXPECT_EQ(next.edit(blockWith({{10, 0}}))->effectID(), 1);
    EXPECT_EQ(next.edit(blockWith({{9, 1}, {10, 21}})), std::unexpected(LightingError::PerKeyNotSupported{}));
    EXPECT_EQ(next.edit(blockWith({{10, 19}})), std::unexpected(LightingError::UnknownEffect{19}));
}

TEST(PendingLightingChanges, SettingsApplyToTheEffectChosenInTheSameEdit) {
    // The block shows fixed (slot bytes 58, 59); the colour must land in breathing's byte 61.
    const auto block = blockWith({{10, 1}, {59, 0x00}, {61, 0x20}});
    const auto pending = withEffect(LightEffect::breathing).merging(LightingChange(LightColor::white));
    const auto edited = pending.edit(block);
    ASSERT_TRUE(edited);
    // Only the effect and breathing's colour differ; byte 59, the colour of the effect shown
    // before, is left alone.
    EXPECT_EQ(edited->differingOffsets(block), (std::vector<int>{10, 61}));
    // The colour takes the lower half of the byte: 0x20 becomes 0x26, and the upper half keeps its
    // 2.
    EXPECT_EQ(edited->bytes()[61], 0x26);
}

// One refused setting fails the whole edit, even when the effect change alone would be accepted.
// The error names the newly chosen effect and not effect 2 from the block, because settings are
// judged against the choice made in the same edit.
TEST(PendingLightingChanges, EditFailsWholeOnTheFirstRefusal) {
    const auto block = blockWith({{10, 2}});
    const auto rainbowInColour = withEffect(LightEffect::rainbow).merging(LightingChange(LightColor::red));
    EXPECT_EQ(rainbowInColour.edit(block),
              std::unexpected(LightingError::EffectHasNoColor{LightEffect::rainbow}));
    const PendingLightingChanges speedOfFixed{.effect = EffectIntent::set(LightEffect::fixed),
                                              .speed = Speed::make(2).value()};
    EXPECT_EQ(speedOfFixed.edit(block), std::unexpected(LightingError::EffectHasNoSpeed{LightEffect::fixed}));
    const PendingLightingChanges brightnessInPerKey{.brightness = BrightnessIntent::set(pendingLevel(3))};
    EXPECT_EQ(brightnessInPerKey.edit(blockWith({{9, 1}})),
              std::unexpected(LightingError::PerKeyNotSupported{}));
    const PendingLightingChanges brightnessOfOff{.effect = EffectIntent::set(LightEffect::off),
                                                 .brightness = BrightnessIntent::steps(1)};
    EXPECT_EQ(brightnessOfOff.edit(block), std::unexpected(LightingError::EffectHasNoSettingsSlot{0}));
}

TEST(PendingLightingChanges, NothingPendingLeavesTheBlock) {
    // The same per-key block that a cycle step refuses. With nothing pending it comes back
    // unchanged, so an empty edit succeeds on it.
    const auto block = blockWith({{9, 1}, {10, 21}});
    EXPECT_TRUE(PendingLightingChanges{}.isEmpty());
    EXPECT_EQ(PendingLightingChanges{}.edit(block), block);
}

} // namespace
} // namespace kestrune
