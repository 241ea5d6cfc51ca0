/*
 * Drives the profile edits of the store and checks three things after each step: the stored
 * configuration, the saves that reached the services, and the store's selection. Edits go in
 * through `store->profiles()`, some with a profile identifier and some aimed at whatever
 * `selectedProfileID` holds. The saves and the selection carry over from call to call inside a
 * test, so the order of the steps decides the expected counts.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"

namespace kestrune {
namespace {

// The explicit optional asks for the lookup by app, since `profile` is also called with a
// profile's own identifier in these tests. The result is null when no profile covers the app, so
// check it before reading through it.
const Profile* profileFor(const Configuration& configuration, const AppReference& app) {
    return configuration.profile(std::optional<std::string>(app.bundleID));
}

TEST_F(AppStoreTest, SetActionEditsTheSelectedProfileOnlyWithAnActionTheKeyTakes) {
    // `setAction` takes no profile, so this selection decides which one the calls below edit.
    store->selectedProfileID.set(editorID);

    // The knob press cannot hold to dictate: nothing changes.
    store->profiles().setAction(Action::dictate(DictationMode::hold), KeyControl::knobPress);
    EXPECT_EQ(configuration(), initial);
    EXPECT_TRUE(services.saved.empty());

    store->profiles().setAction(Action::dictate(DictationMode::hold), KeyControl::f2);
    EXPECT_EQ(configuration().profile(editorID)->keys.at(KeyControl::f2),
              Action::dictate(DictationMode::hold));

    // None removes the entry.
    store->profiles().setAction(std::nullopt, KeyControl::f1);
    EXPECT_FALSE(configuration().profile(editorID)->keys.contains(KeyControl::f1));

    // A selected identifier that names no profile edits the global profile.
    store->selectedProfileID.set(Uuid::random());
    store->profiles().setAction(Action::disabled(), KeyControl::f3);
    EXPECT_EQ(configuration().globalProfile().keys.at(KeyControl::f3), Action::disabled());
    // One save each for f2, f1 and f3. The refused knob press adds none.
    EXPECT_EQ(services.saved.size(), 3u);
}

TEST_F(AppStoreTest, AddingAProfileSelectsItAndClearsTheControl) {
    // A control is selected first so that its clearing can be seen. It is set again below because
    // the first `addProfile` already cleared it.
    store->selectedControl.set(ControlID::key(KeyControl::f1));

    // An app that a profile already covers: that profile, and nothing saved.
    store->profiles().addProfile(editorApp);
    EXPECT_EQ(store->selectedProfileID.value(), editorID);
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
    EXPECT_TRUE(services.saved.empty());

    store->selectedControl.set(ControlID::key(KeyControl::f1));
    store->profiles().addProfile(browserApp);
    const Profile* browser = profileFor(configuration(), browserApp);
    // Stops the test here if the profile is missing, because the next line reads through the
    // pointer.
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(store->selectedProfileID.value(), browser->id);
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);

    // The returned identifier is the new profile's, and the name is stored trimmed: "  Writing "
    // becomes "Writing".
    const Uuid group = store->profiles().addNamedProfile("  Writing ");
    EXPECT_EQ(store->selectedProfileID.value(), group);
    EXPECT_EQ(configuration().profile(group)->displayName(), "Writing");
    // The browser's profile and the named one each saved once. The call for the covered app only
    // moved the selection.
    EXPECT_EQ(services.saved.size(), 2u);
}

TEST_F(AppStoreTest, RemovingAProfileKeepsTheSelectionValid) {
    const Uuid group = store->profiles().addNamedProfile("Group");
    // Adding the group selected it, so the selection has to go back to the editor before the group
    // is removed.
    store->selectedProfileID.set(editorID);
    store->selectedControl.set(ControlID::key(KeyControl::f1));

    // Another profile: the selection stays.
    store->profiles().removeProfile(group);
    EXPECT_EQ(configuration().profile(group), nullptr);
    EXPECT_EQ(store->selectedProfileID.value(), editorID);
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f1));

    // The global profile stays, and nothing is saved.
    const std::size_t saves = services.saved.size();
    // The count is compared with the one taken just before, because adding and removing the group
    // have already saved.
    store->profiles().removeProfile(globalID);
    EXPECT_EQ(services.saved.size(), saves);

    // The selected one: the global profile, no control.
    store->profiles().setPinnedProfile(editorID);
    EXPECT_EQ(configuration().pinnedProfileID, editorID);
    // The profile is pinned first to show that its removal also clears `pinnedProfileID`, which
    // would otherwise name a profile that is gone.
    store->profiles().removeProfile(editorID);
    EXPECT_EQ(store->selectedProfileID.value(), globalID);
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
    EXPECT_EQ(configuration().pinnedProfileID, std::nullopt);
}

TEST_F(AppStoreTest, SelectingAnotherProfileKeepsTheSelectedControl) {
    // The control survives a plain change of profile, unlike `addProfile`, which clears it.
    store->selectedControl.set(ControlID::key(KeyControl::f5));
    store->selectedProfileID.set(editorID);
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f5));
}

TEST_F(AppStoreTest, ProfileFieldEditsGoThroughApply) {
    const Uuid group = store->profiles().addNamedProfile("Group");
    store->profiles().addApp(browserApp, group);
    // Another profile covers the editor already.
    store->profiles().addApp(editorApp, group);
    EXPECT_EQ(profileFor(configuration(), browserApp)->id, group);
    EXPECT_EQ(profileFor(configuration(), editorApp)->id, editorID);
    store->profiles().removeApp(browserApp.bundleID, group);
    EXPECT_EQ(profileFor(configuration(), browserApp), nullptr);

    // Both texts are trimmed, and a blank one counts as absent: " Code " is held as "Code" and the
    // " " emoji as none.
    store->profiles().setProfileIdentity(" Code ", " ", editorID);
    store->profiles().setProfileTitle("Focus", editorID);
    // A default style is held as no style at all, so this call leaves the configuration equal and
    // saves nothing.
    store->profiles().setProfileStyle(ProfileStyle{}, editorID);
    const Profile& editor = *configuration().profile(editorID);
    EXPECT_EQ(editor.customName, "Code");
    EXPECT_EQ(editor.emoji, std::nullopt);
    EXPECT_EQ(editor.title, "Focus");
    EXPECT_EQ(editor.style, std::nullopt);

    // `setKnobRotation` edits the selected profile, and until here that is still the group added
    // at the start.
    store->selectedProfileID.set(editorID);
    store->profiles().setKnobRotation(std::nullopt);
    EXPECT_EQ(configuration().profile(editorID)->knobRotation, std::nullopt);
    // Added group, app added, app removed, name, title: the default style and the absent
    // rotation were already so.
    EXPECT_EQ(services.saved.size(), 5u);
}

} // namespace
} // namespace kestrune
