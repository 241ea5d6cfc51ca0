#include "AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/MenuBar/MenuBarStore.hpp"

namespace kestrune {
namespace {

using namespace std::chrono_literals;

TEST_F(AppStoreTest, TheTrayPanelsFacadeWorksOnARunningApplicationWithoutAWindow) {
    ScriptedAppServices alone(mainLoop);
    AppRuntime& running = newRuntime(initial, alone);
    int helpRequests = 0;
    MenuBarStore panel(running, alone, ids, {mainLoop, mainLoop.clock(), keyClock, calendar},
                       [&helpRequests] { ++helpRequests; });

    panel.togglePaused();
    EXPECT_TRUE(running.status.value().isPaused);
    panel.togglePaused();
    EXPECT_FALSE(running.status.value().isPaused);
    EXPECT_EQ(alone.pausedCalls, (std::vector{true, false}));

    // A routine saved from the panel is the running application's, saved once; an unchanged save
    // saves nothing more.
    Routine morning;
    morning.id = ids.next();
    morning.name = "Morning";
    ASSERT_TRUE(panel.routines().saveRoutine(morning));
    ASSERT_TRUE(panel.routines().saveRoutine(morning));
    ASSERT_EQ(running.configuration().current().routines, std::vector{morning});
    EXPECT_EQ(alone.saved.size(), 1u);
    panel.routines().runRoutine(morning.id);
    ASSERT_EQ(alone.routinesRun.size(), 1u);
    EXPECT_EQ(alone.routinesRun.front().id, morning.id);

    // Help is the window's to show: the panel hands it over and opens nothing itself.
    panel.presentHelp();
    EXPECT_EQ(helpRequests, 1);
    EXPECT_EQ(alone.mainWindowShows, 0);
    EXPECT_EQ(configuration().routines, std::vector<Routine>{}) << "the store's own application is untouched";
}

TEST_F(AppStoreTest, TheTrayPanelsColoursNowBadgeIsTheLightsAreasOne) {
    MenuBarStore panel(runtime(), services, ids, {mainLoop, mainLoop.clock(), keyClock, calendar}, [] {});
    const auto same = [&](const char* when) {
        for (const AppLanguage language :
             {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
            const L10n::LanguageScope scope(language, {});
            EXPECT_EQ(panel.keyLightNowBadge(), store->keyLights().keyLightNowBadge())
                << when << ", in " << rawValue(language);
        }
    };
    same("nothing ends by itself");

    const Uuid night = *store->keyLights().addKeyLightScheme("Noite");
    store->keyLights().forceKeyLightScheme(night);
    same("a scheme forced until released");
    store->keyLights().releaseForcedKeyLightScheme();

    // A band from 18:00 to 20:00 every day; it is 10:00 on a Monday.
    ScheduleRule evening;
    evening.id = ids.next();
    evening.start = *ClockTime::fromMinutes(18 * 60);
    evening.end = *ClockTime::fromMinutes(20 * 60);
    evening.days = {allCases<Weekday>().begin(), allCases<Weekday>().end()};
    evening.schemeID = night;
    ASSERT_TRUE(store->keyLights().addScheduleRule(evening, globalID));
    store->keyLights().setKeyLightScheduling(true);
    same("before the band");
    mainLoop.advance(8h + 30min);
    same("in the band");
    store->keyLights().forceKeyLightScheme(night);
    same("forced within the band");
    store->keyLights().releaseForcedKeyLightScheme();

    store->keyLights().setKeyLightScheduling(false);
    store->keyLights().setKeyColorsFollowApp(true);
    store->frontmostApp.set(editorApp);
    same("following the app in front");
}

} // namespace
} // namespace kestrune
