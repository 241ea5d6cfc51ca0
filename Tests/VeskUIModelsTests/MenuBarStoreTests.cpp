#include "Support/VeskUIModels/AppStoreFixture.hpp"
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

    panel.live().togglePaused();
    EXPECT_TRUE(running.status.value().isPaused);
    panel.live().togglePaused();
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

} // namespace
} // namespace kestrune
