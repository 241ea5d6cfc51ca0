/*
 * Checks the plain values the interface reads, such as permission status, device ids, key-light
 * results, flags and version text, and the fallback answers of AppServices. The tests give
 * BareServices nothing but a list of apps. Asynchronous answers go through a ManualExecutor, which
 * runs nothing until told to, so order and lifetime can be checked step by step. The tables hold
 * input and expected output side by side.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/VeskUIModels/BareServices.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"
#include "VeskRules/Presets/PresetStore.hpp"
#include "VeskRuntime/KeyLights/KeyLightsState.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Services/AppVersion.hpp"
#include "VeskUI/Services/FlagStore.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using enum PermissionStatus;

TEST(AppStatusTests, SummaryMissingPermissionsAndPrerequisite) {
    using Summary = AppStatus::Summary;
    struct Case {
        AppStatus status;
        Summary summary;
        // The order matters, since vectors are compared by position: accessibility comes before
        // input monitoring, the reverse of the status values. An unknown permission counts as
        // missing, just as a denied one does.
        std::vector<AppPermission> missing;
        // Input monitoring waits for accessibility whenever that is not granted, even if input
        // monitoring is itself granted already, as in the fourth row.
        std::optional<AppPermission> inputMonitoringNeeds;
    };
    // The four status values are input monitoring, accessibility, device present and paused, in
    // that order. The rows fix the precedence of the summary: a missing permission beats paused,
    // and paused beats a missing device. So {granted, denied, true, true} gives
    // missingPermissions, while {granted, granted, false, true} gives paused.
    const std::vector<Case> cases{
        {{granted, granted, true, false}, Summary::active, {}, std::nullopt},
        {{granted, granted, false, false}, Summary::deviceMissing, {}, std::nullopt},
        {{granted, granted, false, true}, Summary::paused, {}, std::nullopt},
        {{granted, denied, true, true},
         Summary::missingPermissions,
         {AppPermission::accessibility},
         AppPermission::accessibility},
        {{unknown, denied, false, false},
         Summary::missingPermissions,
         {AppPermission::accessibility, AppPermission::inputMonitoring},
         AppPermission::accessibility},
        {{denied, unknown, true, false},
         Summary::missingPermissions,
         {AppPermission::accessibility, AppPermission::inputMonitoring},
         AppPermission::accessibility},
        {{denied, granted, true, false},
         Summary::missingPermissions,
         {AppPermission::inputMonitoring},
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status.summary(), c.summary);
        EXPECT_EQ(c.status.missingPermissions(), c.missing);
        EXPECT_EQ(c.status.prerequisite(AppPermission::inputMonitoring), c.inputMonitoringNeeds);
        EXPECT_EQ(c.status.prerequisite(AppPermission::accessibility), std::nullopt);
    }
}

TEST(AppStatusTests, DeviceSummaryIdIsDecimalWhateverItsName) {
    EXPECT_EQ((DeviceSummary{1452, 641, "Anything", "", "", false, false}.id()), "1452:641");
    // 0x3554 is 3*4096 + 5*256 + 5*16 + 4 = 13652 and 0xFA09 is 15*4096 + 10*256 + 9 = 64009, so
    // an id in hexadecimal would not match.
    const DeviceSummary receiver{0x3554, 0xFA09, "Receiver", "Maker", "USB", true, true};
    EXPECT_EQ(receiver.id(), "13652:64009");
    EXPECT_EQ(receiver.identity(), (DeviceIdentity{13652, 64009, "Receiver"}));
}

TEST(AppServicesTests, DefaultsReportFeaturesAsAbsent) {
    ManualExecutor mainLoop;
    BareServices services(mainLoop);
    services.apps = {{"org.example.Editor", "Editor"}};

    EXPECT_EQ(services.installedAppName("org.example.Editor"), "Editor");
    // Identifiers are matched with their case: a lower-case e is enough to miss.
    EXPECT_EQ(services.installedAppName("org.example.editor"), std::nullopt);
    EXPECT_EQ(services.modifierSwapStatus({}), ModifierSwapStatus::unknown);
    EXPECT_FALSE(services.supportsLights());
    EXPECT_TRUE(services.keyColorsForKeyboard().empty());
    EXPECT_EQ(services.keyboardLastInputAt(), std::nullopt);
    EXPECT_EQ(services.newestRestorableBackup(), std::nullopt);
    EXPECT_TRUE(services.runRoutine(Routine{}).isStarted());
    EXPECT_EQ(services.lightEffects(), LightEffectCatalog::builtin());

    const auto restored = services.restoreConfigurationFromBackup();
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.error().message, ConfigurationStoreError::noBackupAvailable().userMessage());
    EXPECT_TRUE(services.startConfigurationFromScratch().has_value());

    const auto presets = services.presetStorage();
    // Each call to presetStorage gives a store of its own, so what is written to the first is not
    // seen through the second. The flags below behave the same way: whoever needs the values again
    // has to hold on to the pointer.
    ASSERT_TRUE(presets->write("{}", "mine"));
    EXPECT_TRUE(services.presetStorage()->readAll()->empty());

    const auto flags = services.preferences();
    flags->set(true, "seen");
    EXPECT_TRUE(flags->boolForKey("seen"));
    EXPECT_FALSE(services.preferences()->boolForKey("seen"));
}

TEST(AppServicesTests, AsynchronousDefaultsCompleteLaterOnTheMainLoopWhileTheServicesLive) {
    ManualExecutor mainLoop;
    std::vector<std::string> heard;
    {
        BareServices services(mainLoop);
        services.apps = {{"org.example.Editor", "Editor"}};
        // The three answers are queued on the main loop and arrive in the order of the requests.
        // Answering inside the call would break the empty check below.
        services.loadInstalledApps([&](std::vector<AppReference> apps) { heard.push_back(apps.at(0).name); });
        services.keyboardLightsState([&](KeyboardLightsState snapshot) {
            heard.push_back(snapshot == KeyboardLightsState::unavailable() ? "no lights" : "lights");
        });
        services.applyKeyColors(KeyLightPlan{}, [&](KeyLightApplyResult result) {
            heard.push_back(result == KeyLightApplyResult(KeyLightApplyResult::Unsupported{}) ? "unsupported"
                                                                                              : "other");
        });
        EXPECT_TRUE(heard.empty());
        mainLoop.runUntilIdle();
        EXPECT_EQ(heard, (std::vector<std::string>{"Editor", "no lights", "unsupported"}));

        // Still queued when the services go out of scope, so the later run of the loop has to drop
        // it, and heard keeps its three entries.
        services.applyKeyColorsToKeyboard([&](KeyLightApplyResult) { heard.push_back("late"); });
    }
    mainLoop.runUntilIdle();
    EXPECT_EQ(heard.size(), 3u);
}

TEST(KeyLightValueTests, PayloadsTakePartInEquality) {
    EXPECT_EQ(KeyLightApplyResult(KeyLightApplyResult::Applied{3}),
              KeyLightApplyResult(KeyLightApplyResult::Applied{3}));
    EXPECT_NE(KeyLightApplyResult(KeyLightApplyResult::Applied{3}),
              KeyLightApplyResult(KeyLightApplyResult::Applied{4}));
    EXPECT_NE(KeyLightApplyResult(KeyLightApplyResult::Failed{"a"}),
              KeyLightApplyResult(KeyLightApplyResult::Failed{"b"}));
    EXPECT_NE(KeyLightApplyResult(KeyLightApplyResult::Failed{"a"}),
              KeyLightApplyResult(KeyLightApplyResult::Limited{"a"}));
    // The kind counts as well as the number: zero keys pending is not the same as nothing to
    // apply, and two pending are not two applied.
    EXPECT_NE(KeyLightsState::pending(0), KeyLightsState::nothingToApply());
    EXPECT_NE(KeyLightsState::pending(2), KeyLightsState::applied(2));
}

TEST(FlagStoreTests, InMemoryStoreReadsFalseUntilSet) {
    InMemoryFlagStore flags;
    EXPECT_FALSE(flags.boolForKey("dev.kestrune.lights.wearNoticeAcknowledged"));
    flags.set(true, "a");
    EXPECT_TRUE(flags.boolForKey("a"));
    EXPECT_FALSE(flags.boolForKey("b"));
    flags.set(false, "a");
    EXPECT_FALSE(flags.boolForKey("a"));
}

TEST(AppVersionTests, PartsAreTrimmedAndFallBack) {
    struct Case {
        std::optional<std::string> shortVersion;
        std::optional<std::string> build;
        AppVersion expected;
    };
    // Missing text and text made of white space alone both fall back to 0.0 and 1. Spaces, tabs
    // and line ends around real text are cut off, which leaves 2.4.1 and 87 in the last row.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, {"0.0", "1"}},
        {"   ", " \n", {"0.0", "1"}},
        {" 2.4.1\n", "\t87 ", {"2.4.1", "87"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppVersion::make(c.shortVersion, c.build), c.expected);
    }
    EXPECT_EQ(AppVersion::current().shortVersion, "0.1.0");
}

} // namespace
} // namespace kestrune
