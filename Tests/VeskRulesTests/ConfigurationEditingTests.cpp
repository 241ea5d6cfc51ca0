/*
 * Checks the functions that take a Configuration and return the edited result. The fixture builds
 * a configuration with a global profile, an app profile for the browser and a group holding the
 * editor, and the tests compare results with it. Equality with configuration_ is how a test says
 * that an edit was refused or changed nothing. Profiles are addressed by id, so the tests pass on
 * the ids collected while the fixture was built.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "RulesSamples.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::exampleBrowser;
using testing::exampleEditor;
using testing::exampleMail;

// The factory configuration with an app profile for the browser and a named group holding the
// editor.
class ConfigurationEditingTest : public ::testing::Test {
protected:
    ConfigurationEditingTest() {
        configuration_ = Configuration::factory(ids_);
        globalID_ = configuration_.profiles.front().id;
        // Each step edits the result of the one before, so the last configuration holds all three
        // profiles. The editor goes in through the group and gets no app profile of its own, which
        // would cover it and make the addingApp() call change nothing.
        AddedProfile app = addingAppProfile(configuration_, exampleBrowser, ids_);
        appID_ = app.profileID;
        AddedProfile group = addingNamedProfile(app.configuration, "Work", ids_);
        groupID_ = group.profileID;
        configuration_ = addingApp(group.configuration, exampleEditor, groupID_);
    }

    const Profile& profile(const Configuration& configuration, const Uuid& id) {
        // The lookup gives a null pointer for an unknown id, so pass only an id that is present.
        // The result points into the configuration passed in; if that is a temporary, use the
        // result within the same expression and don't keep it.
        return *configuration.profile(id);
    }

    SequenceUuidGenerator ids_{100};
    Configuration configuration_;
    Uuid globalID_;
    Uuid appID_;
    Uuid groupID_;
    const Uuid unknownID_ = *Uuid::fromString("00000000-0000-4000-8000-0000000000FF");
};

TEST_F(ConfigurationEditingTest, OriginalIsStoredOutsideTheGlobalProfileOnly) {
    Configuration withF5 = settingAction(configuration_, Action::disabled(), KeyControl::f5, globalID_);
    EXPECT_EQ(profile(withF5, globalID_).keys.at(KeyControl::f5), Action::disabled());
    // Starts from a stored F5 action, so the missing entry afterwards proves a removal. In the
    // global profile the original action is expressed by having no entry; the app profile below
    // stores it.
    const Configuration global = settingAction(withF5, Action::original(), KeyControl::f5, globalID_);
    EXPECT_FALSE(profile(global, globalID_).keys.contains(KeyControl::f5));
    const Configuration app = settingAction(configuration_, Action::original(), KeyControl::f5, appID_);
    EXPECT_EQ(profile(app, appID_).keys.at(KeyControl::f5), Action::original());

    EXPECT_EQ(settingAction(configuration_, std::nullopt, KeyControl::f5, appID_), configuration_);
    EXPECT_EQ(settingAction(configuration_, Action::disabled(), KeyControl::f5, unknownID_), configuration_);
    // Erases the stored original action and so returns to the starting configuration: none and
    // original are different states in an app profile.
    EXPECT_EQ(settingAction(app, std::nullopt, KeyControl::f5, appID_), configuration_);
}

TEST_F(ConfigurationEditingTest, KnobRotationCanBeCleared) {
    const Configuration cleared = settingKnobRotation(configuration_, std::nullopt, globalID_);
    EXPECT_FALSE(profile(cleared, globalID_).knobRotation.has_value());
    EXPECT_EQ(settingKnobRotation(configuration_, std::nullopt, unknownID_), configuration_);
}

TEST_F(ConfigurationEditingTest, AppProfilesAreFoundBeforeTheyAreAdded) {
    // The editor is already in the group, so the group's id comes back and no profile is added.
    const AddedProfile covered = addingAppProfile(configuration_, exampleEditor, ids_);
    EXPECT_EQ(covered.profileID, groupID_);
    EXPECT_EQ(covered.configuration, configuration_);

    const AddedProfile added = addingAppProfile(configuration_, exampleMail, ids_);
    ASSERT_EQ(added.configuration.profiles.size(), configuration_.profiles.size() + 1);
    const Profile& last = added.configuration.profiles.back();
    EXPECT_EQ(last.id, added.profileID);
    EXPECT_EQ(last.kind, ProfileKind::app(exampleMail));
    EXPECT_TRUE(last.keys.empty());
    EXPECT_FALSE(last.knobRotation.has_value());

    const AddedProfile again = addingAppProfile(added.configuration, exampleMail, ids_);
    EXPECT_EQ(again.profileID, added.profileID);
    EXPECT_EQ(again.configuration, added.configuration);
}

TEST_F(ConfigurationEditingTest, RemovingProfilesKeepsTheGlobalOneAndClearsThePin) {
    EXPECT_EQ(removingProfile(configuration_, globalID_), configuration_);
    EXPECT_EQ(removingProfile(configuration_, unknownID_), configuration_);

    // Pins the profile about to be removed; a pin left behind would name a profile that no longer
    // exists.
    const Configuration pinned = settingPinnedProfile(configuration_, appID_);
    const Configuration removed = removingProfile(pinned, appID_);
    EXPECT_EQ(removed.profile(appID_), nullptr);
    EXPECT_FALSE(removed.pinnedProfileID.has_value());
    EXPECT_EQ(removingProfile(pinned, groupID_).pinnedProfileID, appID_);
}

TEST_F(ConfigurationEditingTest, IdentityAndTitleAreTrimmed) {
    // Both ends are trimmed, line break included, and an empty emoji becomes none rather than an
    // empty text.
    const Configuration named = settingProfileIdentity(configuration_, " Navegar \n", "", appID_);
    EXPECT_EQ(profile(named, appID_).customName, "Navegar");
    EXPECT_FALSE(profile(named, appID_).emoji.has_value());
    // Starts from the named profile, so the blank name must clear Navegar. Without a custom name,
    // displayName() gives Browser.
    const Configuration blank = settingProfileIdentity(named, "   ", "🌐", appID_);
    EXPECT_FALSE(profile(blank, appID_).customName.has_value());
    EXPECT_EQ(profile(blank, appID_).emoji, "🌐");
    EXPECT_EQ(profile(blank, appID_).displayName(), "Browser");

    EXPECT_EQ(profile(settingProfileTitle(configuration_, "  Focus ", appID_), appID_).title, "Focus");
    EXPECT_FALSE(profile(settingProfileTitle(configuration_, " ", appID_), appID_).title.has_value());
}

TEST_F(ConfigurationEditingTest, NamedProfilesAppendEvenWithTheSameName) {
    const AddedProfile first = addingNamedProfile(configuration_, "  Design\n", ids_);
    const Profile& created = first.configuration.profiles.back();
    EXPECT_EQ(created.customName, "Design");
    EXPECT_EQ(created.kind, ProfileKind::custom({}));
    // Unlike app profiles, named ones are not searched for first: the same name gives a second
    // profile with its own id.
    const AddedProfile second = addingNamedProfile(first.configuration, "Design", ids_);
    EXPECT_EQ(second.configuration.profiles.size(), configuration_.profiles.size() + 2);
    EXPECT_NE(first.profileID, second.profileID);
    // A blank name still creates the profile, but without a customName.
    EXPECT_FALSE(addingNamedProfile(configuration_, "   ", ids_).configuration.profiles.back().customName);
}

TEST_F(ConfigurationEditingTest, AppsJoinOnlyNamedGroupsAndOnlyOnce) {
    EXPECT_EQ(addingApp(configuration_, exampleMail, appID_), configuration_);
    EXPECT_EQ(addingApp(configuration_, exampleMail, globalID_), configuration_);
    EXPECT_EQ(addingApp(configuration_, exampleBrowser, groupID_),
              configuration_); // the app profile covers it
    EXPECT_EQ(addingApp(configuration_, exampleEditor, groupID_), configuration_); // already listed

    // An app listed in one group cannot join another, so the two groups never both hold the
    // editor.
    const AddedProfile other = addingNamedProfile(configuration_, "Other", ids_);
    EXPECT_EQ(addingApp(other.configuration, exampleEditor, other.profileID), other.configuration);

    // The capitalised id counts as a different app from the listed editor, so the group grows from
    // one app to two.
    const AppReference upper{"COM.example.editor", "Editor"};
    const Configuration withUpper = addingApp(configuration_, upper, groupID_);
    EXPECT_EQ(profile(withUpper, groupID_).apps().size(), 2U);
}

TEST_F(ConfigurationEditingTest, RemovingTheLastAppLeavesAnEmptyGroup) {
    // Pinned first to show that a group losing its last app is kept along with its pin, unlike a
    // removed profile.
    const Configuration pinned = settingPinnedProfile(configuration_, groupID_);
    const Configuration removed = removingApp(pinned, exampleEditor.bundleID, groupID_);
    EXPECT_EQ(profile(removed, groupID_).kind, ProfileKind::custom({}));
    EXPECT_EQ(removed.pinnedProfileID, groupID_);
    EXPECT_EQ(removingApp(configuration_, exampleBrowser.bundleID, appID_), configuration_);
}

TEST_F(ConfigurationEditingTest, PinsOnlyExistingProfiles) {
    const Configuration pinned = settingPinnedProfile(configuration_, globalID_);
    EXPECT_EQ(pinned.pinnedProfileID, globalID_);
    // An unknown id keeps the earlier pin, while passing none clears it.
    EXPECT_EQ(settingPinnedProfile(pinned, unknownID_), pinned);
    EXPECT_FALSE(settingPinnedProfile(pinned, std::nullopt).pinnedProfileID.has_value());
}

TEST_F(ConfigurationEditingTest, TheDefaultStyleIsStoredAsNone) {
    const ProfileStyle plain{};
    // One style has a colour, the other a design other than standard; either alone is enough for
    // the style to be stored.
    const ProfileStyle accented{RGBColor(0x3366FF), ProfileTypeDesign::standard};
    const ProfileStyle rounded{std::nullopt, ProfileTypeDesign::rounded};
    EXPECT_FALSE(profile(settingProfileStyle(configuration_, plain, appID_), appID_).style.has_value());
    EXPECT_EQ(profile(settingProfileStyle(configuration_, accented, appID_), appID_).style, accented);
    EXPECT_EQ(profile(settingProfileStyle(configuration_, rounded, appID_), appID_).style, rounded);
}

TEST_F(ConfigurationEditingTest, UnknownProfilesChangeNothing) {
    EXPECT_EQ(settingProfileIdentity(configuration_, "x", "y", unknownID_), configuration_);
    EXPECT_EQ(settingProfileTitle(configuration_, "x", unknownID_), configuration_);
    EXPECT_EQ(settingProfileStyle(configuration_, ProfileStyle{}, unknownID_), configuration_);
    EXPECT_EQ(addingApp(configuration_, exampleMail, unknownID_), configuration_);
    EXPECT_EQ(removingApp(configuration_, exampleEditor.bundleID, unknownID_), configuration_);
}

TEST_F(ConfigurationEditingTest, SettingUsageNeverChecks) {
    const HIDUsage f1Usage = *configuration_.inputMap.usage(PhysicalInput::f1);
    // Gives F2 the usage F1 already has. Both then share it: the setter neither rejects the
    // duplicate nor takes it from F1, so a caller that needs unique usages must check first.
    const Configuration shared = settingUsage(configuration_, f1Usage, PhysicalInput::f2);
    EXPECT_EQ(shared.inputMap.usage(PhysicalInput::f1), f1Usage);
    EXPECT_EQ(shared.inputMap.usage(PhysicalInput::f2), f1Usage);
}

TEST_F(ConfigurationEditingTest, SettersChangeOneField) {
    // Built by plain assignment, so the final comparison of whole configurations also catches a
    // setter that touches a field other than its own.
    Configuration expected = configuration_;
    expected.hasCompletedOnboarding = true;
    expected.showsModeHUD = false;
    expected.smoothScrolling = false;
    expected.language = AppLanguage::spanish;
    expected.dictationLanguage = DictationLanguage::english;
    expected.dictationAllowsServers = true;
    expected.dictationCleansText = false;
    expected.device = DeviceIdentity{1, 2, "Board"};
    Configuration edited = settingOnboardingCompleted(configuration_, true);
    // Each setter works on the previous result; starting again from configuration_ would lose the
    // earlier edits.
    edited = settingShowsModeHUD(edited, false);
    edited = settingSmoothScrolling(edited, false);
    edited = settingLanguage(edited, AppLanguage::spanish);
    edited = settingDictationLanguage(edited, DictationLanguage::english);
    edited = settingDictationAllowsServers(edited, true);
    edited = settingDictationCleansText(edited, false);
    edited = settingDevice(edited, DeviceIdentity{1, 2, "Board"});
    edited = settingAppearance(edited, configuration_.appearance);
    EXPECT_EQ(edited, expected);
    EXPECT_FALSE(settingDevice(edited, std::nullopt).device.has_value());
}

} // namespace
} // namespace kestrune
