/*
 * Checks how the store turns the outcome of a configuration load into a notice, a problem and an
 * offer to restore a backup, and how restoring or starting afresh ends that problem. The tests
 * first set what the services will answer, then call reportLoad or a method of one of the store's
 * parts, and then read the store's values and services.saved. State carries over between the steps
 * of a test, so their order matters. Further tests cover which profile changes can be undone, the
 * device name, the battery alert and leaving the presets, and a table checks where the lights are
 * drawn.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskUI/MenuBar/MenuBarStore.hpp"

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// Compared letter by letter with the notice. The two literals join into one string, so the space
// that ends the first one is part of the sentence.
const std::string ignoredItemsSentence =
    "Alguns itens da configuração não foram reconhecidos e foram ignorados. Guardei uma cópia do arquivo "
    "anterior.";

TEST_F(AppStoreTest, LoadingWithIgnoredItemsSaysSoOnceAndIsNoProblem) {
    ConfigurationLoadReport report;
    report.ignoredItems = {"one item"};
    // A backup exists here on purpose: the empty restorableBackup below then shows that a load
    // that worked makes no offer, whatever copies there are.
    services.newestBackup = RestorableBackup{};
    runtime().reportLoad(ConfigurationLoadOutcome::Loaded{initial, report});

    EXPECT_EQ(store->failureNotice.value(), (FailureNotice{ignoredItemsSentence, false}));
    EXPECT_EQ(store->configurationProblem.value(), std::nullopt);
    EXPECT_EQ(store->restorableBackup.value(), std::nullopt);

    // Clears the first notice, so that one seen at the end could only come from the two reports
    // below.
    store->runtime().dismissFailure();
    report.ignoredItems.clear();
    // Having migrated an older file is not worth a notice by itself, and neither is a missing
    // file.
    report.migratedFrom = 7;
    runtime().reportLoad(ConfigurationLoadOutcome::Loaded{initial, report});
    runtime().reportLoad(ConfigurationLoadOutcome::Missing{initial});
    EXPECT_EQ(store->failureNotice.value(), std::nullopt);
}

TEST_F(AppStoreTest, AnUnreadableFileOffersTheNewestBackupAndTheStandInIsNeverSaved) {
    const RestorableBackup backup{std::chrono::system_clock::time_point(1000s)};
    services.newestBackup = backup;
    // Gives refreshAppNames a new name to take over. Without it, the empty list of saves below
    // would prove nothing.
    services.apps = {{editorApp.bundleID, "Editor Renamed"}};
    runtime().reportLoad(ConfigurationLoadOutcome::Unreadable{"broken", initial});

    EXPECT_EQ(store->configurationProblem.value(),
              ConfigurationLoadProblem(ConfigurationLoadProblem::Unreadable{"broken"}));
    EXPECT_EQ(store->restorableBackup.value(), backup);
    // The configuration in memory is not what the unreadable file holds, so saving a refreshed
    // name now would put it in place of the user's own data.
    runtime().refreshAppNames();
    EXPECT_TRUE(services.saved.empty());

    // No backup decodes: the store's own sentence, and the offer goes.
    services.newestBackup = std::nullopt;
    store->configurationFiles().restoreConfigurationFromBackup();
    EXPECT_EQ(store->runtime().failureMessage(), ConfigurationStoreError::noBackupAvailable().userMessage());
    EXPECT_EQ(store->restorableBackup.value(), std::nullopt);
    // The problem and the offer are separate values: a failed restore withdraws the offer, but the
    // file is still unreadable.
    EXPECT_TRUE(store->configurationProblem.value().has_value());
    EXPECT_EQ(configuration(), initial);

    // A backup that restores replaces everything and ends the problem.
    SequenceUuidGenerator other(700);
    // Made with its own generator, so that equality with it below shows a real replacement and not
    // the initial configuration left in place.
    const Configuration restored = Configuration::factory(other);
    services.restored = restored;
    store->configurationFiles().restoreConfigurationFromBackup();
    EXPECT_EQ(configuration(), restored);
    EXPECT_EQ(store->configurationProblem.value(), std::nullopt);

    // Now app names are refreshed, with the installed name.
    store->profiles().addProfile(editorApp);
    // The same call that saved nothing during the problem now takes the name from services.apps.
    // The editor's profile was added just before because the restored configuration is a fresh
    // factory one.
    runtime().refreshAppNames();
    // The explicit optional string selects the lookup by bundle identifier; profile(editorID)
    // looks up by the profile's own identifier.
    EXPECT_EQ(configuration().profile(std::optional<std::string>(editorApp.bundleID))->app()->name,
              "Editor Renamed");
}

TEST_F(AppStoreTest, FailedRestoresAndFreshStartsKeepEverythingAsItWas) {
    struct Case {
        std::string refusal;
        std::string restoreShows;
        std::string scratchShows;
    };
    const std::string storeSentence = ConfigurationStoreError::backupFailed("x").userMessage();
    // In the first row both operations show the sentence the service gave. In the second each
    // shows a sentence of its own, which is why the expected texts are separate fields.
    const std::vector<Case> cases{
        {storeSentence, storeSentence, storeSentence},
        {"", "Não consegui restaurar a cópia da configuração.", "Não consegui começar do zero."},
    };
    // A file of a newer version is a problem just as an unreadable one is. The failures in the
    // loop must leave it standing, and the fresh start at the end must clear it.
    runtime().reportLoad(ConfigurationLoadOutcome::NewerVersion{12, initial});
    store->selectedProfileID.set(editorID);
    for (const Case& c : cases) {
        services.restored = std::unexpected(ServiceError{c.refusal});
        services.scratch = std::unexpected(ServiceError{c.refusal});
        store->configurationFiles().restoreConfigurationFromBackup();
        EXPECT_EQ(store->runtime().failureMessage(), c.restoreShows);
        // A fresh start that fails leaves the backup offer alone.
        services.newestBackup = RestorableBackup{};
        store->configurationFiles().startConfigurationFromScratch();
        EXPECT_EQ(store->runtime().failureMessage(), c.scratchShows);
        // There was no offer before this step. Had the failed start looked for a backup again, the
        // one set just above would show up here.
        EXPECT_EQ(store->restorableBackup.value(), std::nullopt);
        // Taken away again so that the second round starts like the first, with no backup to
        // offer.
        services.newestBackup = std::nullopt;
    }
    EXPECT_EQ(configuration(), initial);
    EXPECT_EQ(store->selectedProfileID.value(), editorID);
    EXPECT_TRUE(store->configurationProblem.value().has_value());

    // Without a prepared refusal the fresh start goes through.
    services.scratch.reset();
    store->configurationFiles().startConfigurationFromScratch();
    EXPECT_NE(configuration(), initial);
    // The selected editor profile went away with the old configuration, so the selection has to
    // move to a profile that exists in the new one.
    EXPECT_EQ(store->selectedProfileID.value(), configuration().globalProfile().id);
    EXPECT_EQ(store->configurationProblem.value(), std::nullopt);
}

TEST_F(AppStoreTest, OnlyAProfilesOwnChangesCanBeUndone) {
    store->apply([&](const Configuration& current) {
        return settingAction(current, Action::disabled(), KeyControl::f4, globalID);
    });
    Configuration inheritedOnly = configuration();
    // Passing nullopt removes the editor's own f1. What still differs is f4, which only the global
    // profile sets.
    inheritedOnly = settingAction(inheritedOnly, std::nullopt, KeyControl::f1, editorID);
    store->replaceConfiguration(inheritedOnly);

    store->selectedProfileID.set(editorID);
    // An inherited function counts as a changed control, but the editor has nothing of its own to
    // remove, so undoing is not offered.
    EXPECT_FALSE(store->profiles().changedControls().empty());
    EXPECT_FALSE(store->profiles().canUndoAllChanges());

    store->profiles().setAction(Action::disabled(), KeyControl::f6);
    store->profiles().setAction(Action::disabled(), KeyControl::f7);
    EXPECT_TRUE(store->profiles().canUndoAllChanges());
    store->profiles().undoChange(ControlID::key(KeyControl::f6));
    // Undoing erases the entry instead of storing a default, so the key inherits from the global
    // profile again.
    EXPECT_FALSE(configuration().profile(editorID)->keys.contains(KeyControl::f6));

    // Selected beforehand so that the last expectation can show that undoing everything also
    // clears the selected control.
    store->selectedControl.set(ControlID::key(KeyControl::f7));
    store->profiles().undoAllChanges();
    EXPECT_FALSE(store->profiles().canUndoAllChanges());
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
}

TEST_F(AppStoreTest, HeaderAndNavigation) {
    // Built before the nickname is set: the same panel has to show the new name afterwards, so it
    // may not keep the name it started with.
    const MenuBarStore panel(runtime(), services, ids, {mainLoop, mainLoop.clock(), keyClock, calendar},
                             [] {});
    EXPECT_EQ(panel.deviceDisplayName(), "VESK R38");
    store->device().setDeviceNickname("Desk");
    EXPECT_EQ(panel.deviceDisplayName(), "Desk");

    const auto now = std::chrono::system_clock::time_point(10000s);
    EXPECT_EQ(runtime().batteryAlert(now), std::nullopt);
    // The reading is 60 seconds old at now and raises the alert. Asked again for now + 2h, the
    // same reading is 2 hours and 1 minute old and raises none.
    store->battery.set(KeyboardBatteryStatus::reading({15, false, now - 60s}));
    EXPECT_EQ(runtime().batteryAlert(now), BatteryAlertLevel::low);
    EXPECT_EQ(runtime().batteryAlert(now + 2h), std::nullopt);

    // closePresets leaves only the presets area. Called from the settings it must not move the
    // user to the keyboard.
    store->mainArea.set(MainArea::settings);
    store->closePresets();
    EXPECT_EQ(store->mainArea.value(), MainArea::settings);
    EXPECT_EQ(store->keyLights().lightSimulationSurface(), LightSimulationSurface::plain);
    store->mainArea.set(MainArea::presets);
    store->closePresets();
    EXPECT_EQ(store->mainArea.value(), MainArea::keyboard);
}

TEST(LightSimulationSurfaceTests, TheKeyboardTabDecidesWhereTheLightsAreDrawn) {
    struct Case {
        KeyboardView view;
        LightsSection section;
        bool follows;
        bool hasKeyColors;
        LightSimulationSurface expected;
    };
    using enum LightSimulationSurface;
    // In the lights view the effects section gives effectsTab with or without key colors. Themes
    // and custom need key colors for otherLightsTab: custom with follows and hasKeyColors both
    // false gives followingKeyboard. In the functions view the section plays no part in the two
    // rows shown: both flags true give followingKeyboard, both false give plain.
    const std::vector<Case> cases{
        {KeyboardView::lights, LightsSection::effects, false, true, effectsTab},
        {KeyboardView::lights, LightsSection::effects, false, false, effectsTab},
        {KeyboardView::lights, LightsSection::themes, true, true, otherLightsTab},
        {KeyboardView::lights, LightsSection::custom, false, true, otherLightsTab},
        // No theme or painted key: the board shows what the keyboard shows, not every key unlit.
        {KeyboardView::lights, LightsSection::themes, false, false, followingKeyboard},
        {KeyboardView::lights, LightsSection::custom, false, false, followingKeyboard},
        {KeyboardView::functions, LightsSection::effects, true, true, followingKeyboard},
        {KeyboardView::functions, LightsSection::effects, false, false, plain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(surface(c.view, c.section, c.follows, c.hasKeyColors), c.expected);
    }
}

} // namespace
} // namespace kestrune
