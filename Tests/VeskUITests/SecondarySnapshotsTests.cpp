/*
 * Pins down the snapshot screens of the secondary surfaces, the dictation display and the header.
 * The first tests compare names, order and sizes with written-out lists and check where the groups
 * stand in the whole catalogue. Others build single screens and read their stores or widgets,
 * without rendering, to see that each is in the state its name promises. The last ones render:
 * every screen in one look, in all four looks when asked, and a few against golden images.
 */
#include "GoldenImages.hpp"
#include "SnapshotTestContext.hpp"
#include "VeskUI/Device/Views/DeviceNameField.hpp"
#include "VeskUI/Snapshots/FloatingSnapshots.hpp"
#include "VeskUI/Snapshots/HeaderSnapshots.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"
#include "VeskUI/Snapshots/SecondarySnapshots.hpp"
#include "VeskUI/Snapshots/SnapshotCatalog.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"
#include "VeskUI/Window/MainHeader.hpp"

#include <QWidget>
#include <gtest/gtest.h>
#include <set>

namespace kestrune {
namespace {

using testing::matchesGolden;

// The base fixture supplies `built`, `builtStore` and the `context` a screen is built in; this
// class adds only typed access to a screen's model.
class SecondarySnapshotsTest : public testing::SnapshotScreensTest {
protected:
    // The model the screen's view draws from, built but never rendered.
    template <typename Model>
    std::shared_ptr<Model> builtModel(const std::vector<SnapshotScreen>& screens, std::string_view name) {
        // The cast is unchecked: `Model` has to match the type the named screen really builds, or
        // the test reads memory as something it is not.
        return std::static_pointer_cast<Model>(built(screens, name).model);
    }
};

TEST_F(SecondarySnapshotsTest, TheSecondarySurfacesHaveTheirScreensInOrderDrawnAsTheKeyWindow) {
    const std::vector<SnapshotScreen> screens = SecondarySnapshots::screens();
    const QSize onboarding(1120, 720), settings(1040, 747), help(560, 720), keyGuide(1140, 400);
    // Order matters as well as content, since whole vectors are compared. A screen added, renamed,
    // moved or resized must be changed here too.
    const std::vector<std::pair<std::string, QSize>> expected{
        {"onboarding-welcome", onboarding},
        {"onboarding-permission-missing", onboarding},
        {"onboarding-permission-prerequisite", onboarding},
        {"onboarding-permission-granted", onboarding},
        {"onboarding-device-waiting", onboarding},
        {"onboarding-device-detected", onboarding},
        {"onboarding-device-no-permission", onboarding},
        {"onboarding-done", onboarding},
        {"onboarding-done-pending", onboarding},
        {"settings", settings},
        {"settings-missing-permission", settings},
        {"settings-page-keyboard", settings},
        {"settings-page-appearance", settings},
        {"settings-page-general", settings},
        {"settings-config-problem", settings},
        {"settings-config-problem-no-copy", settings},
        {"settings-battery-ok", settings},
        {"settings-battery-low", settings},
        {"settings-battery-charging", settings},
        {"settings-battery-stale", settings},
        {"help-closed", help},
        {"help-open", help},
        {"help-open-long", help},
        {"legal-notices", QSize(480, 640)},
        {"menubar-active", QSize(320, 246)},
        {"menubar-paused", QSize(320, 300)},
        {"menubar-missing-permission", QSize(320, 440)},
        {"menubar-device-missing", QSize(320, 300)},
        {"menubar-lights-failure", QSize(320, 520)},
        {"menubar-config-problem", QSize(320, 320)},
        {"menubar-battery-ok", QSize(320, 302)},
        {"menubar-battery-low", QSize(320, 360)},
        {"menubar-battery-charging", QSize(320, 302)},
        {"menubar-battery-stale", QSize(320, 302)},
        {"hud-scroll", QSize(320, 180)},
        {"hud-volume", QSize(320, 180)},
        {"hud-battery-low", QSize(340, 200)},
        {"hud-battery-empty", QSize(340, 200)},
        {"keyguide-inkscape", keyGuide},
        {"keyguide-busy-backdrop", keyGuide},
        {"keyguide-nothing-configured", keyGuide},
    };
    EXPECT_EQ(testing::screenNamesAndSizes(screens), expected);
    // These surfaces are all drawn as the key window, whereas the dictation screens in the next
    // test must have the flag off throughout.
    EXPECT_TRUE(std::ranges::all_of(screens, &SnapshotScreen::inKeyWindow));
}

TEST_F(SecondarySnapshotsTest, TheDictationAndHeaderScreensHaveTheirSizesAndDrawAsTheyAre) {
    const std::vector<SnapshotScreen> dictation = DictationSnapshots::screens();
    const std::vector<std::pair<std::string, QSize>> expected{
        {"dictation-hud-listening", QSize(452, 250)},
        {"dictation-hud-listening-empty", QSize(452, 210)},
        {"dictation-hud-listening-toggle", QSize(452, 210)},
        {"dictation-hud-finalizing", QSize(452, 210)},
        {"dictation-hud-time-limit", QSize(452, 210)},
        {"dictation-hud-inserting", QSize(452, 210)},
        {"dictation-hud-permission-explain", QSize(452, 250)},
        {"dictation-hud-error-permission", QSize(452, 250)},
        {"dictation-hud-error-language", QSize(452, 290)},
        {"dictation-hud-error-nothing-heard", QSize(452, 210)},
        {"dictation-hud-notice-ready", QSize(452, 210)},
    };
    EXPECT_EQ(testing::screenNamesAndSizes(dictation), expected);
    EXPECT_TRUE(std::ranges::none_of(dictation, &SnapshotScreen::inKeyWindow));
    // Only names and sizes are checked for the header's screens; the key window flag is left open
    // here.
    EXPECT_EQ(testing::screenNamesAndSizes(HeaderSnapshots::screens()),
              (std::vector<std::pair<std::string, QSize>>{{"header-pause-states", QSize(1120, 107)},
                                                          {"header-nickname-low-battery", QSize(1120, 53)},
                                                          {"header-renaming", QSize(1120, 53)},
                                                          {"menubar-icon-states", QSize(560, 64)}}));
}

TEST_F(SecondarySnapshotsTest, TheCatalogueJoinsThemInItsOrderWithNoNameTwice) {
    const std::vector<SnapshotScreen> all = SnapshotCatalog::screens();
    std::set<std::string> names;
    for (const SnapshotScreen& screen : all) {
        // `insert` reports false in `.second` for a name already present. Names must be unique
        // because screens are looked up by name, and a second one would never be found.
        EXPECT_TRUE(names.insert(screen.name).second) << screen.name;
    }
    // Gives the index of a screen in the catalogue, or `all.size()` for a name that is not there.
    const auto at = [&all](std::string_view name) {
        return std::ranges::find(all, name, &SnapshotScreen::name) - all.begin();
    };
    // The header's last screen, the secondary surfaces, and dictation after the lights.
    EXPECT_EQ(at("onboarding-welcome"), at("menubar-icon-states") + 1);
    // The secondary list has 41 screens, so its last stands 40 after its first. A screen added to
    // that list changes this number as well.
    EXPECT_EQ(at("keyguide-nothing-configured"), at("onboarding-welcome") + 40);
    EXPECT_LT(at("keyguide-nothing-configured"), at("main-luzes-conectado"));
    EXPECT_GT(at("dictation-hud-listening"), at("main-luzes-conectado"));
}

TEST_F(SecondarySnapshotsTest, TheStoresAreBuiltInTheirScreensStates) {
    const std::vector<SnapshotScreen> screens = SecondarySnapshots::screens();
    struct SettingsModel {
        PreviewAppStore preview;
    };
    const auto settingsStore = [&](std::string_view name) -> AppStore& {
        return *builtModel<SettingsModel>(screens, name)->preview.store;
    };
    const AppStore& problem = settingsStore("settings-config-problem");
    EXPECT_EQ(problem.configurationProblem.value(),
              std::optional<ConfigurationLoadProblem>(ConfigurationLoadProblem::NewerVersion{9}));
    EXPECT_EQ(problem.restorableBackup.value(), SecondaryFixtures::sampleBackup());
    // The backup's date is a fixed instant, not one taken from the loop's clock as the battery
    // readings are.
    EXPECT_EQ(SecondaryFixtures::sampleBackup().date->time_since_epoch(),
              std::chrono::seconds(1'794'670'245));
    // The same problem screen without a copy to restore: the backup is absent, not an empty one.
    EXPECT_EQ(settingsStore("settings-config-problem-no-copy").restorableBackup.value(), std::nullopt);

    const auto reading = [&](std::string_view name) {
        return builtStore(screens, name).battery.value().reading();
    };
    // Readings are compared whole, time included, so this must be the clock the screens take their
    // time from, still standing at the moment they were built.
    const auto now = mainLoop.clock().wallNow();
    using namespace std::chrono_literals;
    EXPECT_EQ(reading("menubar-battery-ok"), (BatteryReading{100, false, now}));
    EXPECT_EQ(reading("menubar-battery-low"), (BatteryReading{15, false, now}));
    EXPECT_EQ(reading("menubar-battery-charging"), (BatteryReading{63, true, now}));
    // What makes this reading stale is its age of 40 minutes; the charge of 60 is ordinary. The
    // settings screen below must use the same one.
    EXPECT_EQ(reading("menubar-battery-stale"), (BatteryReading{60, false, now - 40min}));
    EXPECT_EQ(settingsStore("settings-battery-stale").battery.value().reading(),
              (BatteryReading{60, false, now - 40min}));

    const AppStore& menuBarProblem = builtStore(screens, "menubar-config-problem");
    EXPECT_EQ(menuBarProblem.configurationProblem.value(),
              std::optional<ConfigurationLoadProblem>(ConfigurationLoadProblem::Unreadable{"x"}));
    EXPECT_EQ(menuBarProblem.restorableBackup.value(), SecondaryFixtures::sampleBackup());

    // Detected is not yet connected: a device has been seen as last active while the status is
    // still the disconnected one.
    AppStore& detected = builtStore(screens, "onboarding-device-detected");
    EXPECT_EQ(detected.device().lastActiveDevice().value(),
              std::optional(ActiveDevice{0x3554, 0xFA09, "2.4G Wireless Receiver"}));
    EXPECT_EQ(detected.status.value(), SecondaryFixtures::disconnected);
}

TEST_F(SecondarySnapshotsTest, TheRenamingHeaderHoldsTheDefaultNameAsItsDraft) {
    const SnapshotView view =
        testing::screenCalled(HeaderSnapshots::screens(), "header-renaming").build(context);
    // `findChild` looks among descendants only, so the header has to lie inside the view's widget.
    // The pointer is good only while `view` is alive.
    const auto* header = view.widget->findChild<MainHeader*>();
    ASSERT_NE(header, nullptr);
    // The draft is an optional, so a value here also shows that the field is being edited.
    EXPECT_EQ(header->statusCard()->nameField()->editor().draft(), std::optional<std::string>("VESK R38"));
}

// Joins the three groups this file covers, leaving out the catalogue's other screens. Dictation
// follows directly here, unlike in the catalogue, where the lights come in between.
std::vector<SnapshotScreen> secondaryCatalogues() {
    std::vector<SnapshotScreen> screens = HeaderSnapshots::screens();
    std::ranges::move(SecondarySnapshots::screens(), std::back_inserter(screens));
    std::ranges::move(DictationSnapshots::screens(), std::back_inserter(screens));
    return screens;
}

TEST_F(SecondarySnapshotsTest, EveryScreenRendersInOneLook) {
    testing::expectEveryScreenRenders(secondaryCatalogues(), "dark");
}

// The long run: --gtest_also_run_disabled_tests.
TEST_F(SecondarySnapshotsTest, DISABLED_EveryScreenRendersInEveryLook) {
    // Looks are named in one comma-separated string. The DISABLED_ prefix makes GoogleTest skip
    // this test by default.
    testing::expectEveryScreenRenders(secondaryCatalogues(), "system-light,light,dark,neon");
}

TEST_F(SecondarySnapshotsTest, AFewScreensMatchTheirGoldenRenders) {
    const std::vector<SnapshotScreen> screens = secondaryCatalogues();
    SnapshotRenderer renderer;
    // Picked by position, so the light look must stay second in `all()`; otherwise another look
    // would be compared with the "light-" images.
    const SnapshotLook& light = SnapshotLook::all()[1];
    for (std::string_view name :
         {"onboarding-welcome", "settings-page-general", "menubar-active", "dictation-hud-listening"}) {
        // The golden image's name joins look and screen, as in "light-menubar-active".
        EXPECT_TRUE(matchesGolden(renderer.render(testing::screenCalled(screens, name), light),
                                  "light-" + std::string(name)));
    }
}

} // namespace
} // namespace kestrune
