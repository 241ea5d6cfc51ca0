#include "Platform/Values/UuidGenerator.hpp"
#include "RulesSamples.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Editing/FunctionOrigin.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::exampleBrowser;
using testing::exampleEditor;
using testing::exampleMail;
const Action mute = Action::builtin(BuiltinAction{});

// The factory global profile setting F1, an app profile for the browser setting F5, and a named
// group "Work" holding the editor that sets nothing.
class FunctionOriginTest : public ::testing::Test {
protected:
    FunctionOriginTest() {
        Configuration configuration = Configuration::factory(ids_);
        globalID_ = configuration.profiles.front().id;
        configuration = settingAction(configuration, Action::disabled(), KeyControl::f1, globalID_);
        AddedProfile app = addingAppProfile(configuration, exampleBrowser, ids_);
        browserID_ = app.profileID;
        configuration = settingAction(app.configuration, Action::typeText("hi"), KeyControl::f5, browserID_);
        AddedProfile group = addingNamedProfile(configuration, "Work", ids_);
        workID_ = group.profileID;
        configuration_ = addingApp(group.configuration, exampleEditor, workID_);
    }

    KeyFunctionOrigin key(KeyControl control, const Uuid& selected,
                          std::optional<AppReference> frontmost) const {
        return KeyFunctionOrigin::resolve(configuration_, selected, control, frontmost);
    }

    SequenceUuidGenerator ids_{100};
    Configuration configuration_;
    Uuid globalID_, browserID_, workID_;
    const Uuid unknownID_ = *Uuid::fromString("00000000-0000-4000-8000-0000000000FF");
};

TEST_F(FunctionOriginTest, GlobalFunctionOfferedForTheFrontmostApp) {
    EXPECT_EQ(key(KeyControl::f1, globalID_, exampleEditor),
              (KeyFunctionOrigin{FunctionOriginChip::global(), exampleEditor, Action::disabled(), false,
                                 std::nullopt, std::nullopt}));
    // An unknown selection describes the global profile.
    EXPECT_EQ(key(KeyControl::f1, unknownID_, exampleEditor), key(KeyControl::f1, globalID_, exampleEditor));
}

TEST_F(FunctionOriginTest, KeyboardDefaultsCannotBeCustomised) {
    EXPECT_EQ(key(KeyControl::f9, globalID_, exampleEditor), KeyFunctionOrigin{});
}

TEST_F(FunctionOriginTest, TheFrontmostAppsOwnProfile) {
    EXPECT_EQ(key(KeyControl::f5, browserID_, exampleBrowser),
              (KeyFunctionOrigin{FunctionOriginChip::app("Browser"), std::nullopt, std::nullopt, true,
                                 Action::typeText("hi"), std::nullopt}));
    // Without a frontmost app only the chip and the return move remain.
    EXPECT_EQ(key(KeyControl::f5, browserID_, std::nullopt),
              (KeyFunctionOrigin{FunctionOriginChip::app("Browser"), std::nullopt, std::nullopt, true,
                                 Action::typeText("hi"), std::nullopt}));
}

TEST_F(FunctionOriginTest, LiveOverrideNamesTheProfileInForce) {
    // The global profile shown, the browser in front: its profile makes F5 type text.
    EXPECT_EQ(key(KeyControl::f5, globalID_, exampleBrowser).liveOverrideName, "Browser");
    // Setting the same action as shown is no override.
    const Configuration same = settingAction(configuration_, Action::disabled(), KeyControl::f1, browserID_);
    EXPECT_EQ(KeyFunctionOrigin::resolve(same, globalID_, KeyControl::f1, exampleBrowser).liveOverrideName,
              std::nullopt);
    // A pinned profile overrides for every app; shown itself it reads `pinned`.
    Configuration pinned = settingAction(configuration_, mute, KeyControl::f1, workID_);
    pinned = settingPinnedProfile(pinned, workID_);
    EXPECT_EQ(KeyFunctionOrigin::resolve(pinned, globalID_, KeyControl::f1, exampleMail).liveOverrideName,
              "Work");
    const KeyFunctionOrigin shownPinned =
        KeyFunctionOrigin::resolve(pinned, workID_, KeyControl::f1, exampleMail);
    EXPECT_EQ(shownPinned.chip, FunctionOriginChip::pinned("Work"));
    EXPECT_EQ(shownPinned.liveOverrideName, std::nullopt);
    // The global profile pinned still reads `global`.
    const Configuration globalPinned = settingPinnedProfile(configuration_, globalID_);
    EXPECT_EQ(KeyFunctionOrigin::resolve(globalPinned, globalID_, KeyControl::f1, exampleMail).chip,
              FunctionOriginChip::global());
}

TEST_F(FunctionOriginTest, CopyingLandsInTheFirstProfileForTheApp) {
    // The editor is covered by the named group: the action goes there, no profile is added.
    const Configuration copied =
        copyingKeyAction(configuration_, KeyControl::f1, globalID_, exampleEditor, ids_);
    EXPECT_EQ(copied.profiles.size(), configuration_.profiles.size());
    EXPECT_EQ(copied.profile(workID_)->keys.at(KeyControl::f1), Action::disabled());

    // An app no profile covers gets an app profile holding only that key.
    const Configuration added =
        copyingKeyAction(configuration_, KeyControl::f1, globalID_, exampleMail, ids_);
    ASSERT_EQ(added.profiles.size(), configuration_.profiles.size() + 1);
    EXPECT_EQ(added.profiles.back().kind, ProfileKind::app(exampleMail));
    EXPECT_EQ(added.profiles.back().keys, (KeyActionMap{{KeyControl::f1, Action::disabled()}}));

    // Nothing happens when the target already sets the key, or for the keyboard's own function.
    EXPECT_EQ(copyingKeyAction(configuration_, KeyControl::f5, globalID_, exampleBrowser, ids_),
              configuration_);
    EXPECT_EQ(copyingKeyAction(configuration_, KeyControl::f9, globalID_, exampleMail, ids_), configuration_);
}

TEST_F(FunctionOriginTest, ReturningToGlobalRemovesOnlyOwnEntries) {
    const Configuration returned = returningKeyToGlobal(configuration_, KeyControl::f5, browserID_);
    EXPECT_FALSE(returned.profile(browserID_)->keys.contains(KeyControl::f5));
    EXPECT_EQ(returningKeyToGlobal(configuration_, KeyControl::f1, globalID_), configuration_);
    EXPECT_EQ(returningKeyToGlobal(configuration_, KeyControl::f1, browserID_), configuration_);
    EXPECT_EQ(returningKnobToGlobal(configuration_, globalID_), configuration_);
    EXPECT_EQ(returningKnobToGlobal(configuration_, browserID_), configuration_);
}

TEST_F(FunctionOriginTest, KnobRotationOrigins) {
    const KnobRotation factory = *configuration_.profile(globalID_)->knobRotation;
    const KnobFunctionOrigin shownGlobal =
        KnobFunctionOrigin::resolve(configuration_, globalID_, exampleMail);
    EXPECT_EQ(shownGlobal, (KnobFunctionOrigin{FunctionOriginChip::global(), exampleMail, factory, false,
                                               std::nullopt, std::nullopt}));

    const Configuration copied = copyingKnobRotation(configuration_, globalID_, exampleMail, ids_);
    EXPECT_EQ(copied.profiles.back().knobRotation, factory);
    const Uuid mailID = copied.profiles.back().id;
    const KnobFunctionOrigin own = KnobFunctionOrigin::resolve(copied, mailID, exampleMail);
    EXPECT_EQ(own.customizeApp, std::nullopt);
    EXPECT_TRUE(own.canReturnToGlobal);
    EXPECT_EQ(own.removedRotation, factory);
    EXPECT_EQ(copyingKnobRotation(copied, globalID_, exampleMail, ids_), copied);
    EXPECT_FALSE(returningKnobToGlobal(copied, mailID).profile(mailID)->knobRotation.has_value());

    // No rotation anywhere: nothing to offer, but a live profile with one is an override.
    Configuration bare = settingKnobRotation(configuration_, std::nullopt, globalID_);
    EXPECT_EQ(KnobFunctionOrigin::resolve(bare, globalID_, std::nullopt), KnobFunctionOrigin{});
    bare = settingKnobRotation(bare, factory, browserID_);
    const KnobFunctionOrigin overridden = KnobFunctionOrigin::resolve(bare, globalID_, exampleBrowser);
    EXPECT_EQ(overridden.chip, std::nullopt);
    EXPECT_EQ(overridden.customizeApp, std::nullopt);
    EXPECT_EQ(overridden.liveOverrideName, "Browser");
}

} // namespace
} // namespace kestrune
