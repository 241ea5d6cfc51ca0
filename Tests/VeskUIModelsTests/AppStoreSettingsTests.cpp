/*
 * Checks the settings, key light, device, configuration file and pause calls of the store. A
 * setting travels from the call into the configuration and from there to one save, and a call that
 * leaves the configuration equal saves nothing. Calls that depend on the system, such as opening
 * at login or exporting, can be refused by the services, and the refusal must reach the user as a
 * notice while the store keeps showing the real state.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"

#include <functional>

namespace kestrune {
namespace {

TEST_F(AppStoreTest, EachSettingChangesOneValueAndAgainSavesNothing) {
    // `set` makes the change and `holds` tells whether the configuration has it. Each value must
    // differ from the one in `initial`, or the check before the change stops the test.
    struct Case {
        const char* name;
        std::function<void(AppStore&)> set;
        std::function<bool(const Configuration&)> holds;
    };
    // The appearance case captures this by reference, so it has to outlive the loop that runs the
    // cases.
    AppearanceSettings dark = AppearanceSettings::defaults();
    dark.mode = AppearanceMode::dark;
    const std::vector<Case> cases{
        {"onboarding", [](AppStore& s) { s.settings().completeOnboarding(); },
         [](const Configuration& c) { return c.hasCompletedOnboarding; }},
        {"appearance", [&](AppStore& s) { s.settings().setAppearance(dark); },
         [&](const Configuration& c) { return c.appearance == dark; }},
        {"language", [](AppStore& s) { s.settings().setLanguage(AppLanguage::english); },
         [](const Configuration& c) { return c.language == AppLanguage::english; }},
        {"mode HUD", [](AppStore& s) { s.settings().setShowsModeHUD(false); },
         [](const Configuration& c) { return !c.showsModeHUD; }},
        {"smooth scrolling", [](AppStore& s) { s.settings().setSmoothScrolling(false); },
         [](const Configuration& c) { return !c.smoothScrolling; }},
        {"dictation language",
         [](AppStore& s) { s.settings().setDictationLanguage(DictationLanguage::spanish); },
         [](const Configuration& c) { return c.dictationLanguage == DictationLanguage::spanish; }},
        {"server dictation", [](AppStore& s) { s.settings().setDictationAllowsServers(true); },
         [](const Configuration& c) { return c.dictationAllowsServers; }},
        {"clean text", [](AppStore& s) { s.settings().setDictationCleansText(false); },
         [](const Configuration& c) { return !c.dictationCleansText; }},
        {"colours follow app", [](AppStore& s) { s.keyLights().setKeyColorsFollowApp(true); },
         [](const Configuration& c) { return c.keyColorsFollowApp; }},
        {"other keys", [](AppStore& s) { s.keyLights().setOtherKeysLight(OtherKeysLight::off); },
         [](const Configuration& c) { return c.otherKeysLight == OtherKeysLight::off; }},
        {"scheduling", [](AppStore& s) { s.keyLights().setKeyLightScheduling(true); },
         [](const Configuration& c) { return c.keyLightSchedulingEnabled; }},
        {"rule order", [](AppStore& s) { s.keyLights().moveKeyLightRuleTo(LightRuleKind::app, 5); },
         [](const Configuration& c) {
             // A target past the end stops at the last place: position 5 in a list of two puts the
             // app rule second, behind the schedule. Running it again finds the rule already
             // there, so nothing more is saved.
             return c.keyLightPrecedence == LightRuleOrder{LightRuleKind::schedule, LightRuleKind::app};
         }},
        {"nickname", [](AppStore& s) { s.device().setDeviceNickname("  Desk  "); },
         [](const Configuration& c) { return c.deviceNickname == "Desk"; }},
        {"usage", [](AppStore& s) { s.device().learnUsage(HIDUsage::keyboard(0x3A), PhysicalInput::f5); },
         [](const Configuration& c) {
             // The map is read back by physical input, which shows that the learnt usage was filed
             // under f5.
             return c.inputMap.usage(PhysicalInput::f5) == HIDUsage::keyboard(0x3A);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new store on the same configuration, so no case sees the change
        // of the one before. The services are shared between those stores, so their list of saves
        // is emptied too.
        store = makeStore(initial);
        services.saved.clear();
        // Without this check a case could pass on a value that was there from the start.
        ASSERT_FALSE(c.holds(configuration()));
        c.set(*store);
        EXPECT_TRUE(c.holds(configuration()));
        ASSERT_EQ(services.saved.size(), 1u);
        // The same change again gives an equal configuration, so the count must stay at one.
        c.set(*store);
        EXPECT_EQ(services.saved.size(), 1u);
    }
}

TEST_F(AppStoreTest, RuleOrderMovesThatGoNowhereAndAResetToTheDefaultSaveNothing) {
    // The default order is app, then schedule. The app rule is already at 0, and the schedule rule
    // is already last, so a move by 3 has nowhere to go.
    store->keyLights().moveKeyLightRuleTo(LightRuleKind::app, 0);
    store->keyLights().moveKeyLightRuleBy(LightRuleKind::schedule, 3);
    store->keyLights().resetKeyLightPrecedence();
    EXPECT_TRUE(services.saved.empty());

    // From second place, -1 brings the schedule rule to the front. Now the order differs from the
    // default, so the reset below has something to undo.
    store->keyLights().moveKeyLightRuleBy(LightRuleKind::schedule, -1);
    EXPECT_EQ(configuration().keyLightPrecedence,
              (LightRuleOrder{LightRuleKind::schedule, LightRuleKind::app}));
    store->keyLights().resetKeyLightPrecedence();
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());
}

TEST_F(AppStoreTest, ChoosingTheConfiguredKeyboardAgainStillRefreshesTheStatus) {
    const DeviceSummary receiver{0x3554, 0xFA09, "Receiver", "Maker", "USB", true, true};
    store->device().chooseDevice(receiver);
    // The configuration keeps only the identity of the chosen keyboard, not the whole summary.
    EXPECT_EQ(configuration().device, receiver.identity());
    store->device().chooseDevice(receiver);
    // The second choice leaves the configuration equal, so there is one save, but the status is
    // refreshed on both calls.
    EXPECT_EQ(services.saved.size(), 1u);
    EXPECT_EQ(services.statusRefreshes, 2);
}

TEST_F(AppStoreTest, ImportAndExportFailuresBecomePassingNotices) {
    struct Case {
        std::string refusal;
        std::string shown;
    };
    // The store's own sentence for an unsupported version is shown to the user unchanged. The
    // other refusal is replaced by a general sentence about the import.
    const std::string storeSentence = ConfigurationStoreError::unsupportedVersion(99).userMessage();
    for (const Case& c : {Case{storeSentence, storeSentence},
                          Case{"", "Não consegui importar esse arquivo de configuração."}}) {
        services.imported = std::unexpected(ServiceError{c.refusal});
        EXPECT_FALSE(store->configurationFiles().importConfiguration("/tmp/x.json"));
        // The false marks the notice as a passing one. A failed import also leaves no review open
        // and the configuration untouched.
        EXPECT_EQ(store->failureNotice.value(), (FailureNotice{c.shown, false}));
        EXPECT_EQ(store->configurationFiles().pendingImport.value(), std::nullopt);
        EXPECT_EQ(configuration(), initial);
    }

    // The file's name is what the review shows; a read file answers true with the review open.
    services.apps = {editorApp};
    Configuration renamed = initial;
    renamed.profiles.at(1).kind = ProfileKind::app({editorApp.bundleID, "Something else"});
    services.imported = renamed;
    EXPECT_TRUE(store->configurationFiles().importConfiguration("/home/someone/shared/mine.json"));
    // Asserted because the next line reads through the optional.
    ASSERT_TRUE(store->configurationFiles().pendingImport.value().has_value());
    EXPECT_EQ(store->configurationFiles().pendingImport.value()->fileName, "mine.json");

    EXPECT_TRUE(store->configurationFiles().exportConfiguration("/tmp/out.json"));
    services.exportRefusal = ServiceError{"disk full"};
    EXPECT_FALSE(store->configurationFiles().exportConfiguration("/tmp/out.json"));
    // The text of the refusal, "disk full", is not shown; the user gets the general sentence for
    // exports.
    EXPECT_EQ(store->runtime().failureMessage(), "Não consegui exportar a configuração.");
    // Two exports were asked for and one path is recorded, the one from the call that succeeded.
    EXPECT_EQ(services.exportedTo, std::vector<std::filesystem::path>{"/tmp/out.json"});
}

TEST_F(AppStoreTest, OpenAtLoginShowsWhatTheSystemHoldsAfterARefusal) {
    store->settings().setLaunchAtLogin(true);
    EXPECT_TRUE(store->settings().isLaunchAtLoginEnabled.value());
    EXPECT_EQ(store->failureNotice.value(), std::nullopt);

    services.launchAtLoginRefusal = ServiceError{"refused"};
    store->settings().setLaunchAtLogin(false);
    // Turning it off was refused, so the value stays true, as the system still has it. Showing the
    // requested false would be wrong.
    EXPECT_TRUE(store->settings().isLaunchAtLoginEnabled.value());
    EXPECT_EQ(store->runtime().failureMessage(), "Não consegui alterar o início com o login.");
}

TEST_F(AppStoreTest, PauseTogglesTellTheServicesEachTime) {
    // The reference follows the counter as it grows, so it is taken before the first toggle and
    // read at the end.
    int& announced = count(store->status);
    store->runtime().togglePaused();
    EXPECT_TRUE(store->status.value().isPaused);
    store->runtime().togglePaused();
    EXPECT_FALSE(store->status.value().isPaused);
    // The services receive the new state each time, not just word of a toggle: true for the pause,
    // false for the return.
    EXPECT_EQ(services.pausedCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(announced, 2);

    store->device().refreshBattery();
    EXPECT_EQ(services.batteryRefreshes, 1);
    const ActiveDevice device{1452, 641, "Other keyboard"};
    store->device().noteActivity(device);
    EXPECT_EQ(store->device().lastActiveDevice().value(), device);
    store->device().forgetActiveDevice();
    EXPECT_EQ(store->device().lastActiveDevice().value(), std::nullopt);
}

} // namespace
} // namespace kestrune
