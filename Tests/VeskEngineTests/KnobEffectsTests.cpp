/*
 * Checks what a knob turn does, in the order it is worked out: which function is lent to the knob
 * while a key is held, how fractions of a turn add up to whole steps, and what one step of each
 * function sends. HoldTracker is a value whose changes give a new tracker, whereas StepAccumulator
 * keeps its state between calls. RotationEffect and StandardCombo hold no state and only map a
 * function or a name to its result.
 */
#include "VeskEngine/HoldTracker.hpp"
#include "VeskEngine/RotationEffect.hpp"
#include "VeskEngine/StandardCombo.hpp"
#include "VeskEngine/StepAccumulator.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

const KnobFunction volume = KnobFunction::of(KnobFunctionKind::volume);
const KnobFunction zoom = KnobFunction::of(KnobFunctionKind::zoom);

TEST(HoldTrackerTest, KeyGuideAndTheLatestLentFunction) {
    const HoldTracker empty;
    EXPECT_FALSE(empty.isHolding(PhysicalInput::f5));
    EXPECT_FALSE(empty.showsKeyGuide());
    EXPECT_EQ(empty.heldKnobFunction(), std::nullopt);

    // beginning leaves its own tracker as it was and returns a new one, which is why the calls
    // chain and why empty can be used again further down.
    const HoldTracker both = empty.beginning(HoldEffect::keyGuide(), PhysicalInput::f5)
                                 .beginning(HoldEffect::knobFunction(zoom), PhysicalInput::f6);
    EXPECT_TRUE(both.showsKeyGuide());
    EXPECT_EQ(both.heldKnobFunction(), zoom);
    EXPECT_FALSE(both.ending(PhysicalInput::f5).showsKeyGuide());
    EXPECT_EQ(both.ending(PhysicalInput::f5).heldKnobFunction(), zoom);
    // Ending an input that holds nothing changes nothing, so a stray key release does no harm.
    EXPECT_EQ(both.ending(PhysicalInput::f1), both);

    const HoldTracker lent = empty.beginning(HoldEffect::knobFunction(volume), PhysicalInput::f6)
                                 .beginning(HoldEffect::knobFunction(zoom), PhysicalInput::f7);
    EXPECT_EQ(lent.heldKnobFunction(), zoom);
    // When the latest key goes up, the knob falls back to the function of the key still held.
    // Ending the earlier key instead leaves the latest one in charge.
    EXPECT_EQ(lent.ending(PhysicalInput::f7).heldKnobFunction(), volume);
    EXPECT_EQ(lent.ending(PhysicalInput::f6).heldKnobFunction(), zoom);

    const HoldTracker reversed = empty.beginning(HoldEffect::knobFunction(zoom), PhysicalInput::f7)
                                     .beginning(HoldEffect::knobFunction(volume), PhysicalInput::f6);
    // The same two holds begun in the other order are not equal: the order decides which function
    // wins, so it is part of the value.
    EXPECT_NE(lent, reversed);
}

TEST(StepAccumulatorTest, WholeStepsFromFractions) {
    struct Addition {
        double steps;
        // Only a reference, so a row must name an object that outlives the table, as volume and
        // zoom do. A temporary made in the row would be gone before the loop reads it.
        const KnobFunction& function;
        bool clockwise;
        int whole;
        double pendingAfter;
    };
    // Each inner list runs through one accumulator. A change of direction or of function drops the
    // fraction: 0.75 one way and then 0.75 back leaves 0.75, not 0 or 1.5. Otherwise the rest is
    // kept, so 0.6 and 0.6 make 1.2, which gives one step and leaves 0.2. A large turn gives 8
    // steps at most: 12.7 gives 8 and keeps nothing, while 8.5 gives 8 and keeps 0.5.
    const std::vector<std::vector<Addition>> sequences = {
        {{0.25, volume, true, 0, 0.25},
         {0.25, volume, true, 0, 0.5},
         {0.25, volume, true, 0, 0.75},
         {0.25, volume, true, 1, 0}},
        {{0.75, volume, true, 0, 0.75}, {0.75, volume, false, 0, 0.75}},
        {{0.6, volume, true, 0, 0.6}, {0.6, zoom, true, 0, 0.6}},
        {{0.6, volume, true, 0, 0.6}, {0.6, volume, true, 1, 0.2}},
        {{12.7, volume, true, 8, 0}},
        {{8.5, volume, true, 8, 0.5}},
    };
    for (const auto& sequence : sequences) {
        StepAccumulator accumulator;
        for (const Addition& addition : sequence) {
            EXPECT_EQ(accumulator.wholeSteps(addition.steps, addition.function, addition.clockwise),
                      addition.whole);
            EXPECT_NEAR(accumulator.pending(), addition.pendingAfter, 1e-9);
        }
    }
    // Ten times 0.1 added as doubles comes to slightly less than 1, so plain truncation would lose
    // the tenth step. The accumulator has to allow for the rounding error, and afterwards pending
    // must be exactly 0, with no tiny rest.
    StepAccumulator tenths;
    for (int index = 0; index < 9; ++index) {
        EXPECT_EQ(tenths.wholeSteps(0.1, volume, true), 0);
    }
    EXPECT_EQ(tenths.wholeSteps(0.1, volume, true), 1);
    EXPECT_EQ(tenths.pending(), 0);

    // Both functions switch tabs and differ only in style, yet that counts as a change of
    // function. Were the kind alone compared, 0.6 and 0.6 would give a step.
    StepAccumulator styles;
    styles.wholeSteps(0.6, KnobFunction::switchTabs(TabSwitchStyle::control), true);
    EXPECT_EQ(styles.wholeSteps(0.6, KnobFunction::switchTabs(TabSwitchStyle::brackets), true), 0);
}

TEST(RotationEffectTest, OneStepOfEachFunction) {
    const KeyCombo a{1, Modifiers::shift(), "A"};
    const KeyCombo b{11, Modifiers::command(), "B"};
    const Modifiers controlShift{Modifiers::control(), Modifiers::shift()};
    struct Case {
        KnobFunction function;
        bool clockwise;
        RotationEffect effect;
    };
    // Both scroll rows for the vertical axis give the same effect: it names the axis alone, so
    // whoever carries it out must still know the direction. In a custom pair the first combination
    // is for counterclockwise and the second for clockwise.
    const Case cases[] = {
        {volume, false, MediaKey::soundDown},
        {volume, true, MediaKey::soundUp},
        {KnobFunction::of(KnobFunctionKind::brightness), true, MediaKey::brightnessUp},
        {KnobFunction::of(KnobFunctionKind::mediaTrack), false, MediaKey::previous},
        {KnobFunction::of(KnobFunctionKind::scrollVertical), false, ScrollAxis::vertical},
        {KnobFunction::of(KnobFunctionKind::scrollVertical), true, ScrollAxis::vertical},
        {KnobFunction::of(KnobFunctionKind::scrollHorizontal), true, ScrollAxis::horizontal},
        {KnobFunction::of(KnobFunctionKind::lightBrightness), false, RotationEffect::LightBrightness{}},
        {zoom, false, KeyCombo{27, Modifiers::command(), "⌘−"}},
        {KnobFunction::of(KnobFunctionKind::undoRedo), true,
         KeyCombo{6, {Modifiers::command(), Modifiers::shift()}, "⇧⌘Z"}},
        // The window manager's own steps: the app in front would take a combination as its own.
        {KnobFunction::of(KnobFunctionKind::appWindows), false, WindowManagerAction::previousAppWindow},
        {KnobFunction::of(KnobFunctionKind::appWindows), true, WindowManagerAction::nextAppWindow},
        {KnobFunction::of(KnobFunctionKind::spaces), false, WindowManagerAction::previousWorkspace},
        {KnobFunction::of(KnobFunctionKind::spaces), true, WindowManagerAction::nextWorkspace},
        {KnobFunction::switchTabs(TabSwitchStyle::control), false, StandardCombo::previousTab()},
        {KnobFunction::switchTabs(TabSwitchStyle::brackets), true, KeyCombo{121, Modifiers::control(), "⌃⇟"}},
        // Word-wise is Ctrl and an arrow on this desktop: Alt and an arrow goes a page back.
        {KnobFunction::textCursor(TextUnit::word), false, KeyCombo{123, Modifiers::control(), "⌃←"}},
        {KnobFunction::textCursor(TextUnit::character), true, KeyCombo{124, Modifiers(), "→"}},
        {KnobFunction::selectText(TextUnit::word), true, KeyCombo{124, controlShift, "⌃⇧→"}},
        {KnobFunction::of(KnobFunctionKind::listItems), true, KeyCombo{125, Modifiers(), "↓"}},
        {KnobFunction::of(KnobFunctionKind::brushSize), false, KeyCombo{33, Modifiers(), "["}},
        {KnobFunction::of(KnobFunctionKind::page), true, KeyCombo{121, Modifiers(), "⇟"}},
        {KnobFunction::customPair(a, b), true, b},
        {KnobFunction::customPair(a, b), false, a},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RotationEffect::effect(c.function, c.clockwise), c.effect)
            << rawValue(c.function.kind()) << (c.clockwise ? " cw" : " ccw");
    }
    // No function in the table above leads to this combination, so it is checked on its own.
    EXPECT_EQ(StandardCombo::lockScreen(),
              (KeyCombo{12, {Modifiers::command(), Modifiers::control()}, "⌃⌘Q"}));
}

} // namespace
} // namespace kestrune
