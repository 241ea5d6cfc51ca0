#include "VeskLighting/State/KeyboardLightsState.hpp"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace kestrune {
namespace {

std::tuple<int, int, int> numbers(const LightEffectSettings& settings) {
    return {settings.brightness(), settings.speed(), settings.colorID()};
}

TEST(LightEffectSettingsTest, EveryValueIsClampedIntoItsRange) {
    struct Case {
        std::tuple<int, int, int> given;
        std::tuple<int, int, int> stored;
    };
    const std::vector<Case> cases = {
        {{10, 5, 8}, {9, 4, 7}}, {{-1, -1, -1}, {0, 0, 0}}, {{-3, 9, 12}, {0, 4, 7}},
        {{9, 4, 7}, {9, 4, 7}},  {{3, 1, 2}, {3, 1, 2}},
    };
    for (const auto& [given, stored] : cases) {
        const auto [brightness, speed, color] = given;
        EXPECT_EQ(numbers(LightEffectSettings(brightness, speed, color)), stored)
            << brightness << ", " << speed << ", " << color;
    }
}

TEST(LightEffectSettingsTest, ChangedCopiesReplaceOneValueAndClampIt) {
    const LightEffectSettings settings(3, 1, 2);
    EXPECT_EQ(numbers(settings.settingSpeed(7)), std::make_tuple(3, 4, 2));
    EXPECT_EQ(numbers(settings.settingBrightness(-4)), std::make_tuple(0, 1, 2));
    EXPECT_EQ(numbers(settings.settingColor(6)), std::make_tuple(3, 1, 6));
    EXPECT_EQ(numbers(settings), std::make_tuple(3, 1, 2));
}

TEST(LightsStatusTest, FailedStatusesAreEqualOnlyWithTheSameMessage) {
    EXPECT_EQ(LightsStatus::failed("a"), LightsStatus::failed("a"));
    EXPECT_NE(LightsStatus::failed("a"), LightsStatus::failed("b"));
    EXPECT_NE(LightsStatus::failed(""), LightsStatus::connected());
    EXPECT_NE(LightsStatus::failed(""), LightsStatus::unavailable());
    EXPECT_NE(LightsStatus::connected(), LightsStatus::unavailable());
    ASSERT_NE(LightsStatus::failed("a").failureMessage(), nullptr);
    EXPECT_EQ(*LightsStatus::failed("a").failureMessage(), "a");
    EXPECT_EQ(LightsStatus::connected().failureMessage(), nullptr);
}

TEST(KeyboardLightsStateTest, UnavailableIsEffectOffWithTheFallbackValues) {
    const KeyboardLightsState built{
        LightsStatus::unavailable(), LightsSettings{0, LightEffectSettings::fallback()}, {}};
    EXPECT_EQ(KeyboardLightsState::unavailable(), built);
    EXPECT_EQ(numbers(KeyboardLightsState::unavailable().settings.values), std::make_tuple(5, 2, 0));
}

TEST(KeyboardLightsStateTest, ApplyingARequestReplacesItsEffectsRememberedValuesAndKeepsTheRest) {
    const KeyboardLightsState before{
        LightsStatus::failed("x"), LightsSettings{2, {1, 1, 1}}, {{2, {1, 1, 1}}, {4, {2, 2, 2}}}};
    const LightsSettings request{4, {6, 3, 1}};

    const KeyboardLightsState after = before.applying(request);

    EXPECT_EQ(after.settings, request);
    EXPECT_EQ(after.remembered, (std::map<int, LightEffectSettings>{{2, {1, 1, 1}}, {4, {6, 3, 1}}}));
    EXPECT_EQ(after.status, LightsStatus::failed("x"));

    const KeyboardLightsState connected = after.withStatus(LightsStatus::connected());
    EXPECT_EQ(connected.status, LightsStatus::connected());
    EXPECT_EQ(connected.remembered, after.remembered);
    EXPECT_EQ(connected.settings, after.settings);
}

} // namespace
} // namespace kestrune
