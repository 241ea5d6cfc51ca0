/*
 * Checks how key light plans are built from a configuration and how a plan judges its own
 * contents. The fixture prepares one configuration with a global and an editor profile, and its
 * tests ask for the plan of the global profile, of the active one or of the one being shown. The
 * remaining tests build plans by hand to check clamping, emptiness and order, or check which
 * controls have a light.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "RulesSamples.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

using testing::blue;
using testing::editor;
using testing::green;
using testing::red;

// The global profile colours f1 red, the knob press blue and esc green; the editor's profile
// colours f2 blue.
struct KeyLightPlanTest : ::testing::Test {
    // Members are initialised in declaration order: the configuration draws on ids, and globalID
    // reads the configuration, so these lines cannot be swapped.
    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    Uuid globalID = configuration.profiles.front().id;
    Uuid appID;

    void SetUp() override {
        const AddedProfile added = addingAppProfile(configuration, {*editor, "Editor"}, ids);
        appID = added.profileID;
        configuration = settingKeyColor(added.configuration, red, KeyControl::f1, globalID);
        configuration = settingKeyColor(configuration, blue, KeyControl::knobPress, globalID);
        configuration = settingLightColor(configuration, green, LightKey::esc, globalID);
        configuration = settingKeyColor(configuration, blue, KeyControl::f2, appID);
        configuration.otherKeysLight = OtherKeysLight::keep;
    }
};

TEST_F(KeyLightPlanTest, GlobalPlanHoldsTheGlobalProfilesOwnColoursTheKnobPressIncluded) {
    const KeyLightPlan plan = KeyLightPlan::make(configuration);
    EXPECT_THAT(plan.assignments, ElementsAre(KeyLightAssignment{KeyControl::f1, red},
                                              KeyLightAssignment{KeyControl::knobPress, blue}));
    EXPECT_THAT(plan.boardAssignments, ElementsAre(BoardKeyLight{LightKey::esc, green}));
    // Two control assignments and one board key make 3. The knob press counts here because the
    // plan built from the configuration alone keeps it.
    EXPECT_EQ(plan.litKeyCount(), 3U);
    EXPECT_EQ(plan.brightness, std::nullopt);
}

TEST_F(KeyLightPlanTest, ActiveProfilePlanResolvesColoursAndSkipsTheKnobPress) {
    // Passing an app argument, even an empty one, selects the active profile, and that path drops
    // the knob press: f1 and esc leave 2.
    const KeyLightPlan none = KeyLightPlan::make(configuration, std::nullopt);
    EXPECT_THAT(none.assignments, ElementsAre(KeyLightAssignment{KeyControl::f1, red}));
    EXPECT_EQ(none.litKeyCount(), 2U);

    configuration.otherKeysLight = OtherKeysLight::off;
    const KeyLightPlan app = KeyLightPlan::make(configuration, editor);
    // f1 comes from the global profile and f2 from the editor's own colours.
    EXPECT_THAT(app.assignments, ElementsAre(KeyLightAssignment{KeyControl::f1, red},
                                             KeyLightAssignment{KeyControl::f2, blue}));
    EXPECT_EQ(app.otherKeys, OtherKeysLight::off);

    configuration.otherKeysLight = OtherKeysLight::keep;
    configuration = settingLightColor(configuration, red, LightKey::tab, appID);
    const KeyLightPlan shown = KeyLightPlan::shown(configuration, appID);
    EXPECT_EQ(shown.assignments, app.assignments);
    EXPECT_THAT(shown.boardAssignments,
                ElementsAre(BoardKeyLight{LightKey::esc, green}, BoardKeyLight{LightKey::tab, red}));
    // The configuration says keep at this point, so a shown plan does not take its rule for the
    // other keys from there.
    EXPECT_EQ(shown.otherKeys, OtherKeysLight::off);
    // An identifier that belongs to no profile falls back to the global profile.
    EXPECT_EQ(KeyLightPlan::shown(configuration, ids.next()), KeyLightPlan::shown(configuration, globalID));
}

TEST_F(KeyLightPlanTest, PinnedProfileIsActiveWhateverTheApp) {
    configuration.pinnedProfileID = appID;
    EXPECT_EQ(KeyLightPlan::make(configuration, std::nullopt), KeyLightPlan::make(configuration, editor));
    // Equality alone would also hold if both plans were the global one. Two assignments, f1 and
    // f2, prove that the pinned editor profile was used.
    EXPECT_EQ(KeyLightPlan::make(configuration, std::nullopt).assignments.size(), 2U);
}

TEST_F(KeyLightPlanTest, EffectivePlanFollowsTheAppOnlyWhenAskedTo) {
    EXPECT_EQ(KeyLightPlan::effective(configuration, editor), KeyLightPlan::make(configuration));
    configuration.keyColorsFollowApp = true;
    EXPECT_EQ(KeyLightPlan::effective(configuration, editor), KeyLightPlan::make(configuration, editor));
}

TEST(KeyLightPlan, BrightnessIsClampedAndEmptinessCountsTheOtherKeys) {
    EXPECT_EQ(KeyLightPlan({}, {}, OtherKeysLight::keep, 12).brightness, 9);
    EXPECT_EQ(KeyLightPlan({}, {}, OtherKeysLight::keep, -1).brightness, 0);

    const KeyLightPlan dark({}, {}, OtherKeysLight::off);
    // An empty plan lights no key, yet turning the other keys off still changes the keyboard, so
    // it is not a no-op. A brightness with nothing else to do is one.
    EXPECT_TRUE(dark.isEmpty());
    EXPECT_FALSE(dark.isNoOp());
    EXPECT_EQ(dark.litKeyCount(), 0U);
    EXPECT_TRUE(KeyLightPlan({}, {}, OtherKeysLight::keep, 5).isNoOp());

    const KeyLightAssignment f1{KeyControl::f1, red};
    const KeyLightAssignment f2{KeyControl::f2, blue};
    // Equality depends on the order of the assignments, so code that builds plans has to list them
    // in a stable order.
    EXPECT_NE(KeyLightPlan({f1, f2}, {}, OtherKeysLight::keep),
              KeyLightPlan({f2, f1}, {}, OtherKeysLight::keep));
    EXPECT_FALSE(KeyLightPlan({}, {{LightKey::esc, red}}, OtherKeysLight::keep).isEmpty());
}

TEST(KeyLightPlan, OnlyTheKnobPressHasNoLight) {
    for (KeyControl control : allCases<KeyControl>()) {
        EXPECT_EQ(hasLED(control), control != KeyControl::knobPress) << rawValue(control);
    }
}

} // namespace
} // namespace kestrune
