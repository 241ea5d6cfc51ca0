/*
 * Checks how a KeyLightPlan becomes key assignments, LED colours, a brightness and a policy for
 * the other keys. Key and board colours meet in ledColors, while assignments reports the key side
 * alone.
 */
#include "VeskLighting/Keys/LightKeyLEDMap.hpp"
#include "VeskLightsBridge/KeyLightColors.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

const KeyColor red{255, 0, 0};
const KeyColor blue{0, 0, 255};

TEST(KeyLightColorsTest, TheKnobPressLightsNothing) {
    KeyLightPlan plan;
    // The knob press has no light of its own, so its colour is dropped from both results without
    // an error.
    plan.assignments = {{KeyControl::knobPress, red}};
    EXPECT_TRUE(KeyLightColors::assignments(plan).empty());
    EXPECT_TRUE(KeyLightColors::ledColors(plan).empty());
}

TEST(KeyLightColorsTest, ABoardColourWinsOverAKeyColourForTheSameKeyAndCountsOnce) {
    KeyLightPlan plan;
    plan.assignments = {{KeyControl::f1, red}, {KeyControl::knobPress, red}, {KeyControl::end, red}};
    // F1 is set on both sides: the board's blue replaces the key's red, and Esc exists only here.
    plan.boardAssignments = {{LightKey::f1, blue}, {LightKey::esc, blue}};

    EXPECT_EQ(KeyLightColors::assignments(plan),
              (std::vector<KeyLightAssignment>{{KeyControl::f1, red}, {KeyControl::end, red}}));
    const auto colors = KeyLightColors::ledColors(plan);
    // Five inputs give three LEDs: F1 counts once and the knob press is dropped.
    EXPECT_EQ(colors, (std::map<KeyLED, LEDColor>{{LightKeyLEDMap::led(LightKey::f1), {0, 0, 255}},
                                                  {LightKeyLEDMap::led(LightKey::esc), {0, 0, 255}},
                                                  {*LightKeyLEDMap::led(KeyControl::end), {255, 0, 0}}}));
}

TEST(KeyLightColorsTest, OnlyABrightnessTheKeyboardTakesIsPassedOn) {
    KeyLightPlan plan;
    EXPECT_EQ(KeyLightColors::brightness(plan), std::nullopt);
    // Above the top level of 9, a value is left out, not lowered to 9.
    plan.brightness = 12;
    EXPECT_EQ(KeyLightColors::brightness(plan), std::nullopt);
    plan.brightness = 9;
    EXPECT_EQ(KeyLightColors::brightness(plan), Brightness::clamped(9));

    EXPECT_EQ(KeyLightColors::others(plan), OtherKeysPolicy::keep);
    plan.otherKeys = OtherKeysLight::off;
    EXPECT_EQ(KeyLightColors::others(plan), OtherKeysPolicy::off);
}

} // namespace
} // namespace kestrune
