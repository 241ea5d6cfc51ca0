/*
 * Exercises the list of controls that a profile changes and the ways to undo those changes. A
 * control counts as own when the profile itself sets it and as global when an app profile takes it
 * from the global profile; an inherited change cannot be undone from the app profile. The tests
 * start from the fixture's factory configuration plus one app profile and mostly compare whole
 * configurations, so an undo that should do nothing must return an equal value.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Editing/ChangedControl.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Origin = ChangedControl::Origin;

ChangedControl key(KeyControl control, Origin origin) {
    return {ControlID::key(control), origin};
}
ChangedControl rotation(Origin origin) {
    return {ControlID::knobRotation(), origin};
}

class ChangedControlTest : public ::testing::Test {
protected:
    // The factory configuration must exist before the app profile is added, because
    // addingAppProfile() works from it and returns a new configuration together with the new
    // profile's ID.
    ChangedControlTest() {
        configuration_ = Configuration::factory(ids_);
        globalID_ = configuration_.profiles.front().id;
        AddedProfile app = addingAppProfile(configuration_, {"com.example.app", "App"}, ids_);
        appID_ = app.profileID;
        configuration_ = app.configuration;
    }

    SequenceUuidGenerator ids_{100};
    Configuration configuration_;
    Uuid globalID_, appID_;
    const Uuid unknownID_ = *Uuid::fromString("00000000-0000-4000-8000-0000000000FF");
};

TEST_F(ChangedControlTest, FactoryProfiles) {
    EXPECT_EQ(changedControls(configuration_, globalID_),
              (std::vector{rotation(Origin::own), key(KeyControl::knobPress, Origin::own)}));
    // The app profile sets nothing itself, so both factory knob changes appear as inherited, and
    // undoing them from here leaves the configuration equal.
    const std::vector<ChangedControl> inherited = changedControls(configuration_, appID_);
    EXPECT_EQ(inherited, (std::vector{rotation(Origin::global), key(KeyControl::knobPress, Origin::global)}));
    EXPECT_FALSE(inherited[0].canUndo());
    EXPECT_EQ(inherited[0].id(), "knobRotation");
    EXPECT_EQ(inherited[1].id(), "knobPress");
    EXPECT_EQ(undoingChange(configuration_, ControlID::knobRotation(), appID_), configuration_);
    EXPECT_EQ(undoingChange(configuration_, ControlID::key(KeyControl::knobPress), appID_), configuration_);
    EXPECT_EQ(undoingAllChanges(configuration_, appID_), configuration_);
}

TEST_F(ChangedControlTest, OwnAndInheritedInBoardOrder) {
    Configuration configuration =
        settingAction(configuration_, Action::disabled(), KeyControl::f1, globalID_);
    configuration = settingAction(configuration, Action::disabled(), KeyControl::f5, appID_);
    // In an app profile an explicit Action::original() is listed as an own change, whereas the
    // global profile's is not.
    configuration = settingAction(configuration, Action::original(), KeyControl::f7, appID_);
    // The app gets the same rotation as the global profile, yet it counts as own: what matters is
    // that the profile sets it, not that the value differs.
    configuration =
        settingKnobRotation(configuration, configuration.profile(globalID_)->knobRotation, appID_);
    // The list follows the board, not the order of the edits, and puts the rotation before the
    // knob press.
    EXPECT_EQ(changedControls(configuration, appID_),
              (std::vector{key(KeyControl::f1, Origin::global), key(KeyControl::f5, Origin::own),
                           key(KeyControl::f7, Origin::own), rotation(Origin::own),
                           key(KeyControl::knobPress, Origin::global)}));

    const Configuration undone = undoingChange(configuration, ControlID::key(KeyControl::f7), appID_);
    EXPECT_FALSE(undone.profile(appID_)->keys.contains(KeyControl::f7));
    EXPECT_EQ(undoingChange(configuration, ControlID::key(KeyControl::f1), appID_), configuration);

    const Configuration cleared = undoingAllChanges(configuration, appID_);
    EXPECT_TRUE(cleared.profile(appID_)->keys.empty());
    EXPECT_FALSE(cleared.profile(appID_)->knobRotation.has_value());
    EXPECT_EQ(cleared.profiles.size(), configuration.profiles.size());
}

TEST_F(ChangedControlTest, TheGlobalProfilesOriginalIsNoChange) {
    Configuration configuration = configuration_;
    // The entry is put straight into the map. It is not listed, since only the two factory knob
    // changes count, but undoingAllChanges() still erases it along with them.
    configuration.profiles.front().keys.emplace(KeyControl::f2, Action::original());
    const std::vector<ChangedControl> changes = changedControls(configuration, globalID_);
    EXPECT_EQ(changes.size(), 2U);
    const Configuration cleared = undoingAllChanges(configuration, globalID_);
    EXPECT_TRUE(cleared.profile(globalID_)->keys.empty());
    EXPECT_FALSE(cleared.profile(globalID_)->knobRotation.has_value());
}

TEST_F(ChangedControlTest, ColoursAreNoFunctions) {
    Configuration configuration = configuration_;
    // Undoing works on key actions and the knob rotation; key colours survive it.
    configuration.profiles.back().keyColors.emplace(KeyControl::f1, KeyColor{1, 2, 3});
    EXPECT_EQ(undoingAllChanges(configuration, appID_), configuration);
}

TEST_F(ChangedControlTest, UnknownProfile) {
    EXPECT_TRUE(changedControls(configuration_, unknownID_).empty());
    EXPECT_EQ(undoingChange(configuration_, ControlID::knobRotation(), unknownID_), configuration_);
    EXPECT_EQ(undoingAllChanges(configuration_, unknownID_), configuration_);
}

} // namespace
} // namespace kestrune
