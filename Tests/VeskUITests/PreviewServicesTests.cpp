/*
 * Checks the in-memory services and sample data that previews and tests run on, first on their own
 * and then with a store on top. Calls go into PreviewServices, which answers from public fields a
 * test can overwrite and keeps what it was asked in counters and lists. Answers handed to a
 * callback arrive later through a ManualExecutor, so nothing is delivered until a test runs or
 * advances that loop. Key colours come from the last configuration saved, so the order of saves
 * and writes matters.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"
#include "VeskRules/Presets/PresetStore.hpp"
#include "VeskUI/Services/FlagStore.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"

#include <chrono>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// The loop is declared before the services because they are built on it: members are constructed
// in this order and destroyed in reverse, so the services go first.
struct PreviewServicesTest : ::testing::Test {
    ManualExecutor mainLoop;
    PreviewServices services{mainLoop};

    // Runs one callback-style call to its end. The answer must still be missing when the call
    // returns and is filled in only once the loop runs; nullopt means it did not come. The
    // callback writes to a local of this function, so it suits only answers that arrive during
    // runUntilIdle.
    template <class T> std::optional<T> await(auto start) {
        std::optional<T> answer;
        start([&](T value) { answer = std::move(value); });
        EXPECT_FALSE(answer) << "answered inside the call";
        mainLoop.runUntilIdle();
        return answer;
    }
    // Dereferences the answer unchecked, so it relies on the write answering within a single run
    // of the loop; a test that sets a delay collects its answers itself.
    KeyLightApplyResult writeConfigurationColours() {
        return *await<KeyLightApplyResult>(
            [&](auto done) { services.applyKeyColorsToKeyboard(std::move(done)); });
    }
};

TEST_F(PreviewServicesTest, FreshServicesAnswerTheCannedDefaults) {
    // A backup has to be supplied through a field first. Without one the restore fails with the
    // user's text of the store's own error.
    const auto restored = services.restoreConfigurationFromBackup();
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.error().message, ConfigurationStoreError::noBackupAvailable().userMessage());
    // Both calls run before the loop body starts. The import succeeds for a path like "/nowhere"
    // because the result is canned.
    for (const auto& result :
         {services.importConfiguration("/nowhere"), services.startConfigurationFromScratch()}) {
        ASSERT_TRUE(result);
        EXPECT_EQ(result->profiles.size(), 1u);
        EXPECT_FALSE(result->hasCompletedOnboarding);
    }
    EXPECT_EQ(services.modifierSwapStatus({}), ModifierSwapStatus::swapped);
    EXPECT_TRUE(services.supportsLights());
    EXPECT_TRUE(services.canReadBattery(std::nullopt));
    EXPECT_FALSE(services.isLaunchAtLoginEnabled());
    EXPECT_EQ(services.newestRestorableBackup(), std::nullopt);
    EXPECT_EQ(services.installedAppName("com.apple.Notes"), "Notas");
    // The lookup is case-sensitive: this identifier differs from the one above only in its "n" and
    // finds nothing.
    EXPECT_EQ(services.installedAppName("com.apple.notes"), std::nullopt);
    EXPECT_EQ(services.iconForBundleID("com.apple.Notes"), std::nullopt);

    const std::vector<std::string> names = [&] {
        std::vector<std::string> result;
        for (const AppReference& app : services.installedApps()) {
            result.push_back(app.name);
        }
        return result;
    }();
    // Comparing vectors checks the order too, so the installed apps must come in exactly this
    // sequence.
    EXPECT_EQ(names, (std::vector<std::string>{"Dolphin", "Firefox", "Inkscape", "Notas", "Slack"}));
    const auto devices = services.connectedDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].identity(), (DeviceIdentity{0x3554, 0xFA09, "2.4G Wireless Receiver"}));
    EXPECT_EQ(devices[1].id(), "1133:50504");

    // The awaited type is itself optional, so the result has two layers: whether an answer came,
    // and whether it holds a list. Comparing with a plain vector passes only when both are filled.
    EXPECT_EQ(await<std::optional<std::vector<std::string>>>(
                  [&](auto done) { services.availableShortcuts(std::move(done)); }),
              (std::vector<std::string>{"Foco no trabalho", "Nova nota rápida", "Timer de 25 min"}));
    EXPECT_EQ(await<KeyboardLightsState>([&](auto done) { services.keyboardLightsState(std::move(done)); }),
              sampleKeyboardLightsState());
}

TEST_F(PreviewServicesTest, ConfiguredResultsAndRecordersFollowTheCalls) {
    // Once set, the result replaces the canned one for whatever path is imported.
    services.importResult = std::unexpected(ServiceError{"ilegível"});
    services.restorableBackup = RestorableBackup{std::chrono::system_clock::time_point(1794670245s)};
    services.modifierSwap = ModifierSwapStatus::notSwapped;
    services.lightsSupported = false;
    EXPECT_EQ(services.importConfiguration("/any").error().message, "ilegível");
    EXPECT_TRUE(services.newestRestorableBackup().has_value());
    EXPECT_EQ(services.modifierSwapStatus({}), ModifierSwapStatus::notSwapped);
    EXPECT_FALSE(services.supportsLights());

    ASSERT_TRUE(services.setLaunchAtLogin(true));
    EXPECT_TRUE(services.isLaunchAtLoginEnabled());
    // Values are kept as a list rather than as the latest state, so pausing and resuming leaves
    // {true, false}, and a repeated or swapped call would show.
    services.setPaused(true);
    services.setPaused(false);
    services.setDeviceDetectionActive(true);
    services.refreshBattery();
    services.quit();
    services.quit();
    services.showMainWindow();
    services.cancelRoutine();
    EXPECT_EQ(services.pausedValues, (std::vector<bool>{true, false}));
    EXPECT_EQ(services.detectionActiveValues, (std::vector<bool>{true}));
    EXPECT_EQ(services.batteryRefreshCount, 1);
    EXPECT_EQ(services.quitCount, 2);
    EXPECT_EQ(services.showMainWindowCount, 1);
    EXPECT_EQ(services.routineStopCount, 1);
}

TEST_F(PreviewServicesTest, RoutinesStartOnlyWhenNotBusy) {
    const Routine morning{.name = "Manhã"};
    // Starting a routine does not make the services busy: the same routine starts twice and is
    // recorded twice. Only routineStartOutcome decides whether a start is refused.
    EXPECT_TRUE(services.runRoutine(morning).isStarted());
    EXPECT_TRUE(services.runRoutine(morning).isStarted());
    EXPECT_EQ(services.startedRoutines.size(), 2u);

    services.routineStartOutcome = RoutineStartOutcome::busy("Noite");
    EXPECT_EQ(services.runRoutine(morning), RoutineStartOutcome::busy("Noite"));
    // A refused start is not recorded, so the list stays at two after three calls.
    EXPECT_EQ(services.startedRoutines.size(), 2u);
}

TEST_F(PreviewServicesTest, LightsWritesRememberPerEffectOrFailWithTheSentence) {
    // Both settings are for effect 1 with different values, so the second write must replace what
    // the first one left remembered. The first is not awaited; its callback runs in the same pass
    // of the loop as the second's.
    const LightsSettings first{1, LightEffectSettings(2, 2, 2)};
    const LightsSettings second{1, LightEffectSettings(4, 1, 3)};
    services.applyLights(first, [](KeyboardLightsState) {});
    const auto answer =
        await<KeyboardLightsState>([&](auto done) { services.applyLights(second, std::move(done)); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->settings, second);
    EXPECT_EQ(answer->remembered.at(1), second.values);
    // Effects 2 and 6 were not written and keep the sample's remembered values.
    EXPECT_EQ(answer->remembered.at(2), sampleKeyboardLightsState().remembered.at(2));
    EXPECT_EQ(answer->remembered.at(6), sampleKeyboardLightsState().remembered.at(6));
    EXPECT_EQ(answer->status, LightsStatus::connected());

    // With a failure sentence set, the write still answers, but with a failed status and the state
    // of the last good write. Effect 9 is not remembered, yet the attempt is listed in
    // appliedLights, so that list holds requests and not successes.
    services.lightsFailure = "O teclado não respondeu.";
    const LightsSettings third{9, LightEffectSettings(9, 4, 5)};
    const auto failed =
        await<KeyboardLightsState>([&](auto done) { services.applyLights(third, std::move(done)); });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, LightsStatus::failed("O teclado não respondeu."));
    EXPECT_EQ(failed->settings, second);
    EXPECT_FALSE(failed->remembered.contains(9));
    EXPECT_EQ(services.appliedLights, (std::vector<LightsSettings>{first, second, third}));
}

TEST_F(PreviewServicesTest, KeyColourWritesCountWhatTheLastSavedConfigurationLights) {
    // Before any save there is no configuration to take colours from, so the write succeeds with a
    // count of zero.
    EXPECT_TRUE(services.keyColorsForKeyboard().empty());
    EXPECT_EQ(writeConfigurationColours(), KeyLightApplyResult(KeyLightApplyResult::Applied{0}));

    SequenceUuidGenerator ids;
    Configuration coloured = Configuration::factory(ids);
    coloured.profiles[0].keyColors = {{KeyControl::f1, KeyColor::white}, {KeyControl::f2, KeyColor::white}};
    // The uncoloured configuration is saved first to show that the last save counts: the two keys
    // of the second give Applied{2}.
    services.save(Configuration::factory(ids));
    services.save(coloured);
    EXPECT_EQ(services.savedConfigurations.size(), 2u);
    EXPECT_EQ(services.keyColorsForKeyboard().size(), 2u);
    EXPECT_EQ(writeConfigurationColours(), KeyLightApplyResult(KeyLightApplyResult::Applied{2}));

    // A plan passed in is counted by its own keys: one here, although the saved configuration
    // still lights two.
    const KeyLightPlan plan({{KeyControl::f3, KeyColor::white}}, {}, OtherKeysLight::off);
    EXPECT_EQ(await<KeyLightApplyResult>([&](auto done) { services.applyKeyColors(plan, std::move(done)); }),
              KeyLightApplyResult(KeyLightApplyResult::Applied{1}));
    services.keyLightOutcome = KeyLightApplyResult::Limited{"Muitas gravações seguidas."};
    EXPECT_EQ(writeConfigurationColours(),
              KeyLightApplyResult(KeyLightApplyResult::Limited{"Muitas gravações seguidas."}));
    // Four writes were asked for: two from the configuration, one from the plan and the limited
    // one, so a refused write counts as well. Only the plan given explicitly is kept in
    // keyLightPlansWritten.
    EXPECT_EQ(services.keyLightApplyCount, 4);
    EXPECT_EQ(services.keyLightPlansWritten, (std::vector<KeyLightPlan>{plan}));
}

TEST_F(PreviewServicesTest, DelayedKeyColourWritesCountAtOnceAndAnswerWhenTheDelayIsOver) {
    // The count rises at the call and the answer waits. At 1999 ms neither callback has run; one
    // more millisecond reaches the 2 s and releases both.
    services.keyLightDelay = 2s;
    std::vector<KeyLightApplyResult> answers;
    services.applyKeyColorsToKeyboard([&](KeyLightApplyResult result) { answers.push_back(result); });
    services.applyKeyColors(KeyLightPlan{}, [&](KeyLightApplyResult result) { answers.push_back(result); });
    EXPECT_EQ(services.keyLightApplyCount, 2);
    mainLoop.advance(1999ms);
    EXPECT_TRUE(answers.empty());
    // What is in force when the wait ends is what the write answers.
    services.keyLightOutcome = KeyLightApplyResult::Unavailable{};
    mainLoop.advance(1ms);
    EXPECT_EQ(answers, (std::vector<KeyLightApplyResult>(2, KeyLightApplyResult::Unavailable{})));

    // Separate services, so that they can be destroyed while the loop lives on. Going 2 s ahead
    // passes their 1 s delay, and the pending callback must have been dropped with them.
    auto gone = std::make_unique<PreviewServices>(mainLoop);
    gone->keyLightDelay = 1s;
    bool answered = false;
    gone->applyKeyColorsToKeyboard([&](KeyLightApplyResult) { answered = true; });
    gone.reset();
    mainLoop.advance(2s);
    EXPECT_FALSE(answered);
}

TEST_F(PreviewServicesTest, OnePresetStoreButFreshPreferencesOnEveryRead) {
    // The write and the read go through separate presetStorage() calls, so finding one entry shows
    // that both reach the same store.
    ASSERT_TRUE(services.presetStorage()->write("{}", "mine"));
    const auto stored = services.presetStorage()->readAll();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 1u);
    EXPECT_EQ(services.presetStorage().get(), &services.presetStore());

    // The opposite of the preset store: each preferences() call starts empty, so a value set
    // through one call is not seen through the next.
    services.preferences()->set(true, "dev.kestrune.lights.wearNoticeAcknowledged");
    EXPECT_FALSE(services.preferences()->boolForKey("dev.kestrune.lights.wearNoticeAcknowledged"));
}

TEST(SampleDataTests, SampleConfigurationSetsTheKeysAndProfilesOverTheFactory) {
    SequenceUuidGenerator ids;
    const Configuration sample = sampleConfiguration(ids);
    EXPECT_EQ(sample.device, (DeviceIdentity{0x3554, 0xFA09, "2.4G Wireless Receiver"}));
    EXPECT_TRUE(sample.hasCompletedOnboarding);

    // A second generator, so that building the factory configuration leaves ids where the sample
    // left it for the last comparison.
    SequenceUuidGenerator same;
    const Configuration factory = Configuration::factory(same);
    const Profile global = sample.globalProfile();
    // The sample adds seven keys that the factory leaves unset; replacing a factory key would not
    // raise the size. Four of the keys are checked below.
    EXPECT_EQ(global.keys.size(), factory.globalProfile().keys.size() + 7);
    EXPECT_EQ(global.keys.at(KeyControl::f1), Action::openApp(SampleApps::slack()));
    EXPECT_EQ(global.keys.at(KeyControl::f5),
              Action::shortcut({21, {Modifiers::command(), Modifiers::shift()}, "⌘⇧4"}));
    // The pointer is null when the action is of another kind, hence the assertion before it is
    // used. The folder in front of "/Downloads" depends on the machine, so only the ending and
    // absoluteness are checked.
    const auto* downloads = global.keys.at(KeyControl::f9).as<Action::OpenPath>();
    ASSERT_NE(downloads, nullptr);
    EXPECT_TRUE(std::string_view(downloads->path).ends_with("/Downloads"));
    EXPECT_TRUE(std::filesystem::path(downloads->path).is_absolute());
    EXPECT_EQ(global.keys.at(KeyControl::f12), Action::builtin(BuiltinAction::lockScreen));

    const auto apps = sample.appProfiles();
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(*apps[0].kind.app(), SampleApps::inkscape());
    EXPECT_EQ(*apps[1].kind.app(), SampleApps::firefox());
    // The whole map is compared, so any further key in this profile would fail too.
    EXPECT_EQ(apps[0].keys, (KeyActionMap{{KeyControl::f5, Action::builtin(BuiltinAction::undo)},
                                          {KeyControl::f6, Action::builtin(BuiltinAction::redo)}}));
    ASSERT_TRUE(apps[0].knobRotation);
    EXPECT_FALSE(apps[0].knobRotation->cycles());
    ASSERT_EQ(apps[0].knobRotation->modes().size(), 1u);
    const KnobMode& zoom = apps[0].knobRotation->modes()[0];
    EXPECT_EQ(zoom.function, KnobFunction::of(KnobFunctionKind::zoom));
    EXPECT_EQ(zoom.sensitivity, 1.0);
    EXPECT_TRUE(zoom.accelerates);
    EXPECT_TRUE(apps[1].keys.empty());
    EXPECT_FALSE(apps[1].knobRotation);

    // Everything else is the factory's; new identifiers make two samples differ.
    EXPECT_EQ(sample.inputMap, factory.inputMap);
    EXPECT_EQ(sample.appearance, factory.appearance);
    EXPECT_EQ(global.knobRotation, factory.globalProfile().knobRotation);
    EXPECT_NE(sampleConfiguration(ids), sample);
}

TEST(SampleDataTests, AllGoodStatusIsActive) {
    EXPECT_EQ(allGoodAppStatus().summary(), AppStatusSummary::active);
    EXPECT_TRUE(allGoodAppStatus().missingPermissions().empty());
}

} // namespace
} // namespace kestrune

namespace kestrune {
namespace {

// The store saves through the services, and the services read their key colours from what was
// saved; this follows one change along that path.
TEST(PreviewAppStoreTests, AStoreOverTheServicesSavesOnlyRealChangesAndTheKeyColoursFollow) {
    ManualExecutor mainLoop;
    SequenceUuidGenerator ids;
    PreviewAppStore preview = PreviewAppStore::make(sampleConfiguration(ids), mainLoop, ids);
    AppStore& store = *preview.store;
    PreviewServices& services = *preview.services;
    // The app in front and the status are set by make when the caller gives neither.
    EXPECT_EQ(store.frontmostApp.value(), SampleApps::dolphin());
    EXPECT_EQ(store.status.value(), allGoodAppStatus());

    store.apply([](const Configuration& configuration) {
        Configuration coloured = configuration;
        coloured.profiles[0].keyColors = {{KeyControl::f1, KeyColor::white}};
        return coloured;
    });
    ASSERT_EQ(services.savedConfigurations.size(), 1u);
    EXPECT_EQ(services.savedConfigurations.back(), store.configuration.value());
    EXPECT_EQ(services.keyColorsForKeyboard(),
              (std::vector<KeyLightAssignment>{{KeyControl::f1, KeyColor::white}}));
    // Returning the configuration unchanged must not reach the services, so the count of saves
    // stays at one.
    store.apply([](const Configuration& configuration) { return configuration; });
    EXPECT_EQ(services.savedConfigurations.size(), 1u);

    // Given services are the ones the store works on.
    const auto shared = std::make_shared<PreviewServices>(mainLoop);
    shared->launchAtLogin = true;
    const PreviewAppStore second =
        PreviewAppStore::make(sampleConfiguration(ids), mainLoop, ids, AppStatus{}, shared);
    // The pointers are compared: the store gets the caller's own object, not a copy. The empty
    // status passed along also replaces the all-good default.
    EXPECT_EQ(second.services, shared);
    EXPECT_EQ(second.store->status.value(), AppStatus{});
}

} // namespace
} // namespace kestrune
