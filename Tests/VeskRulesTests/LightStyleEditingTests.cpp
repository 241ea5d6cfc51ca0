/*
 * Checks the editing functions for light styles, key colours and themes by comparing whole
 * configurations. Each edit returns a new configuration and leaves its argument as it was, so a
 * test must store the result to build on it, and can compare before and after with one equality.
 * The fixture supplies a factory configuration plus one app profile, whose colours are read back
 * through shownLightColors.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "RulesSamples.hpp"
#include "VeskRules/Editing/ChangedControl.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/LightStyleEditing.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::blue;
using testing::red;

struct LightStyleEditing : ::testing::Test {
    // Members initialise in declaration order: the factory draws from ids, and globalID reads the
    // finished configuration, so these three must keep their order.
    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    Uuid globalID = configuration.profiles.front().id;
    Uuid appID;

    void SetUp() override {
        const AddedProfile added = addingAppProfile(configuration, {"com.example.editor", "Editor"}, ids);
        configuration = added.configuration;
        appID = added.profileID;
    }
};

TEST_F(LightStyleEditing, StylesAreAddedUpToTwentyFourAndRemovedByIdentifier) {
    // The factory starts with no styles, so 23 here plus the one below reach 24.
    for (int count = 0; count < 23; ++count) {
        configuration = addingLightStyle(configuration, LightStyle(ids.next(), "Estilo"));
    }
    const LightStyle last(ids.next(), "Último");
    const Configuration full = addingLightStyle(configuration, last);
    ASSERT_EQ(full.lightStyles.size(), 24U);
    EXPECT_EQ(full.lightStyles.back(), last);
    // The refused style has a fresh identifier, so it is the count, not a duplicate, that leaves
    // the configuration unchanged.
    EXPECT_EQ(addingLightStyle(full, LightStyle(ids.next(), "Demais")), full);

    const Configuration removed = removingLightStyle(full, last.id);
    EXPECT_EQ(removed, configuration);
    EXPECT_EQ(removingLightStyle(full, ids.next()), full);
}

TEST_F(LightStyleEditing, ApplyingColoursMakesTheBoardExactlyTheMapAndKeepsTheKnobPress) {
    configuration = settingKeyColor(configuration, red, KeyControl::f1, appID);
    configuration = settingKeyColor(configuration, red, KeyControl::knobPress, appID);
    configuration = settingLightColor(configuration, red, LightKey::tab, appID);

    const BoardColorMap map = {{LightKey::esc, blue}, {LightKey::f2, blue}};
    const Configuration applied = applyingLightColors(configuration, map, appID);
    // One map is split over two stores: f2 is a control key and lands in keyColors, esc goes to
    // boardColors. The earlier red on f1 and tab is gone because the map doesn't name them, while
    // knobPress, which is no LightKey, stays red.
    EXPECT_EQ(applied.profile(appID)->keyColors,
              (KeyColorMap{{KeyControl::f2, blue}, {KeyControl::knobPress, red}}));
    EXPECT_EQ(applied.profile(appID)->boardColors, (BoardColorMap{{LightKey::esc, blue}}));
    EXPECT_EQ(shownLightColors(applied, appID), map);

    // An empty map clears the board's colours but still spares the knob press.
    const Configuration cleared = applyingLightColors(configuration, {}, appID);
    EXPECT_EQ(cleared.profile(appID)->keyColors, (KeyColorMap{{KeyControl::knobPress, red}}));
    EXPECT_TRUE(cleared.profile(appID)->boardColors.empty());
    EXPECT_EQ(applyingLightColors(configuration, map, ids.next()), configuration);
}

TEST_F(LightStyleEditing, ShownColoursFallBackOnTheGlobalProfile) {
    configuration = settingLightColor(configuration, red, LightKey::esc, globalID);
    configuration = settingLightColor(configuration, blue, LightKey::f1, globalID);
    const BoardColorMap expected = {{LightKey::esc, red}, {LightKey::f1, blue}};
    // The app profile sets no colours of its own, so both come from the global one; an unknown
    // identifier gives the same result.
    EXPECT_EQ(shownLightColors(configuration, appID), expected);
    EXPECT_EQ(shownLightColors(configuration, ids.next()), expected);
}

TEST_F(LightStyleEditing, AppliedThemeMatchesUntilAKeyChanges) {
    const LightTheme& ocean = LightTheme::catalog().front();
    configuration = settingKeyColor(configuration, red, KeyControl::knobPress, appID);
    Configuration painted = applyingLightTheme(configuration, ocean, appID);
    EXPECT_TRUE(ocean.matches(shownLightColors(painted, appID)));
    EXPECT_EQ(painted.profile(appID)->keyColors.at(KeyControl::knobPress), red);
    // Only the keys that aren't controls are counted here; the control keys' colours sit in
    // keyColors.
    EXPECT_EQ(painted.profile(appID)->boardColors.size(), 64U);
    // A theme gives the control keys colours, never functions: the keys keep what they do.
    EXPECT_EQ(painted.profile(appID)->keys, configuration.profile(appID)->keys);
    EXPECT_EQ(changedControls(painted, appID), changedControls(configuration, appID));

    // One differing key is enough to break the match.
    painted = settingLightColor(painted, KeyColor::white, LightKey::q, appID);
    EXPECT_FALSE(ocean.matches(shownLightColors(painted, appID)));
    EXPECT_EQ(applyingLightTheme(configuration, ocean, ids.next()), configuration);
}

} // namespace
} // namespace kestrune
