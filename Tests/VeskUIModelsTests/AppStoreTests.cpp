/*
 * Checks the core of the store that its other areas build on. `apply` runs a function over the
 * current configuration and stores, saves and announces the result only when it differs, then
 * keeps the selection pointing at a profile that exists. `replaceConfiguration` swaps in a whole
 * configuration and resets the selection whether or not anything changed. The counters from
 * `count` see only announcements made after they are taken, so where a test takes one is part of
 * what it checks.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"

namespace kestrune {
namespace {

TEST_F(AppStoreTest, StartsOnTheGlobalProfileAndTheKeyboardArea) {
    // The services' answer is set first and the store built again, so that the new store starts
    // from it.
    services.launchAtLogin = true;
    store = makeStore(initial);

    EXPECT_EQ(store->selectedProfileID.value(), globalID);
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
    EXPECT_EQ(store->mainArea.value(), MainArea::keyboard);
    EXPECT_EQ(store->keyboardView.value(), KeyboardView::functions);
    EXPECT_EQ(store->lightsSection.value(), LightsSection::themes);
    EXPECT_EQ(store->settingsPage.value(), SettingsPage::keyboard);
    EXPECT_EQ(store->battery.value(), KeyboardBatteryStatus::noReading());
    EXPECT_EQ(store->failureNotice.value(), std::nullopt);
    EXPECT_TRUE(store->settings().isLaunchAtLoginEnabled.value());
    EXPECT_EQ(store->configuration.value().device, std::nullopt);
    EXPECT_FALSE(store->routines().runs().isRunning());
    // Starting up must not write the configuration back.
    EXPECT_TRUE(services.saved.empty());
    // The interface's tables are registered by the store.
    EXPECT_TRUE(L10n::hasTranslation("Ativo"));
}

TEST_F(AppStoreTest, AnEditThatChangesNothingIsNeitherStoredSavedNorAnnounced) {
    int& announced = count(store->configuration);
    // The first edit returns the configuration as it is, the second goes through an editing
    // function with the language already set. Both results equal the current value, which is what
    // decides.
    store->apply([](const Configuration& current) { return current; });
    store->apply([](const Configuration& current) { return settingLanguage(current, current.language); });

    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(services.saved.empty());

    store->apply([](const Configuration& current) { return settingLanguage(current, AppLanguage::spanish); });
    EXPECT_EQ(announced, 1);
    // Asserted so that `back()` is not called on an empty list.
    ASSERT_EQ(services.saved.size(), 1u);
    EXPECT_EQ(services.saved.back(), configuration());
    EXPECT_EQ(configuration().language, AppLanguage::spanish);
}

TEST_F(AppStoreTest, TheSelectionStaysValidAcrossEdits) {
    store->selectedProfileID.set(editorID);
    store->selectedControl.set(ControlID::key(KeyControl::f1));

    // The selected profile stays: the selection too, even though f1 now has no action of its own.
    store->apply([&](const Configuration& current) {
        return settingAction(current, std::nullopt, KeyControl::f1, editorID);
    });
    EXPECT_EQ(store->selectedProfileID.value(), editorID);
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f1));

    // The selected profile goes: the global one is selected and the control cleared in the same edit.
    int& selectionAnnounced = count(store->selectedProfileID);
    store->apply([&](const Configuration& current) { return removingProfile(current, editorID); });
    EXPECT_EQ(store->selectedProfileID.value(), globalID);
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
    // The selection goes from the editor to the global profile in one step. A second announcement
    // would mean that observers had seen a state in between.
    EXPECT_EQ(selectionAnnounced, 1);
    // One save for the f1 action and one for the removal. Changing the selection saves nothing.
    EXPECT_EQ(services.saved.size(), 2u);
}

TEST_F(AppStoreTest, ReplacingSelectsTheGlobalProfileEvenWhenNothingChanged) {
    // Everything that a replacement has to reset is given a value first; otherwise the checks
    // below would pass without any reset.
    store->selectedProfileID.set(editorID);
    store->selectedControl.set(ControlID::knobRotation());
    store->configurationProblem.set(ConfigurationLoadProblem::Unreadable{"broken"});
    store->restorableBackup.set(RestorableBackup{});

    // The same configuration again saves nothing, yet the selection, the load problem and the
    // offered backup are all cleared.
    store->replaceConfiguration(initial);

    EXPECT_TRUE(services.saved.empty());
    EXPECT_EQ(store->selectedProfileID.value(), globalID);
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
    EXPECT_EQ(store->configurationProblem.value(), std::nullopt);
    EXPECT_EQ(store->restorableBackup.value(), std::nullopt);

    SequenceUuidGenerator other(500);
    const Configuration fresh = Configuration::factory(other);
    store->replaceConfiguration(fresh);
    EXPECT_EQ(configuration(), fresh);
    // The selection must follow the global profile of the new configuration, so the check reads
    // the identifier from there and not from `globalID`.
    EXPECT_EQ(store->selectedProfileID.value(), fresh.globalProfile().id);
    EXPECT_EQ(services.saved, std::vector{fresh});
}

TEST_F(AppStoreTest, OneFailureNoticeAtATimeAnnouncedOnlyWhenItChanges) {
    int& announced = count(store->failureNotice);

    // With no notice showing, dismissing is an equal assignment and stays silent.
    store->runtime().dismissFailure();
    EXPECT_EQ(announced, 0);

    store->runtime().reportLastingFailure("A");
    store->runtime().reportLastingFailure("A");
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(store->failureNotice.value(), (FailureNotice{"A", true}));

    // The same text as a passing report turns the lasting notice into a passing one.
    store->runtime().setFailureMessage("A");
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(store->failureNotice.value(), (FailureNotice{"A", false}));
    store->runtime().setFailureMessage("A");
    EXPECT_EQ(announced, 2);

    store->runtime().setFailureMessage("B");
    EXPECT_EQ(store->runtime().failureMessage(), "B");
    store->runtime().setFailureMessage(std::nullopt);
    EXPECT_EQ(store->runtime().failureMessage(), std::nullopt);
    // "B" is the third announcement and clearing it the fourth; the repeated "A" reports added
    // none.
    EXPECT_EQ(announced, 4);
}

TEST_F(AppStoreTest, AnEqualAssignmentOfAWindowFieldIsSilent) {
    int& announced = count(store->mainArea);
    // The store starts in the keyboard area, so this sets the value it already has.
    store->mainArea.set(MainArea::keyboard);
    EXPECT_EQ(announced, 0);
    store->mainArea.set(MainArea::settings);
    EXPECT_EQ(announced, 1);
}

TEST_F(AppStoreTest, DerivedValuesFollowTheSelectionAndTheFrontmostApp) {
    // An identifier that names no profile reads as the global profile.
    store->selectedProfileID.set(Uuid::random());
    EXPECT_EQ(store->selectedProfile().id, globalID);
    EXPECT_EQ(store->profiles().bindings().activeProfileID, globalID);

    store->selectedProfileID.set(editorID);
    EXPECT_EQ(store->profiles().bindings().action(KeyControl::f1), Action::disabled());
    // `bindings` follows the selected profile, `liveBindings` the frontmost app. With the editor
    // selected but not in front, f1 is disabled in the first and original in the second, until
    // `frontmostApp` is set.
    EXPECT_EQ(store->profiles().liveBindings().action(KeyControl::f1), Action::original());
    store->frontmostApp.set(editorApp);
    EXPECT_EQ(store->profiles().liveBindings().action(KeyControl::f1), Action::disabled());

    // The profile has no style yet, so there is no accent. The accent is read anew after the edit,
    // with no change of selection in between.
    EXPECT_EQ(store->selectedProfileAccent(), std::nullopt);
    const RGBColor accent(0x8040FF);
    store->apply([&](const Configuration& current) {
        return settingProfileStyle(current, ProfileStyle{accent}, editorID);
    });
    EXPECT_EQ(store->selectedProfileAccent(), accent);
}

} // namespace
} // namespace kestrune
