/*
 * Moves focus between terminals in a real sway session and checks which app references reach the
 * callback of a FrontmostAppWatcher built on WlrootsAppActivations. A separate WaylandToplevels
 * object tells the test when the compositor's state has settled, and the test itself runs the
 * manual main loop to let changes through. Expected names come from the desktop entries under the
 * fixtures folder, or repeat the app_id where no entry matches. A second test gives the same
 * objects a socket path that does not exist.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Wayland/WaylandToplevels.hpp"
#include "Support/Eventually.hpp"
#include "Support/HeadlessSway.hpp"
#include "VeskContext/ApplicationIdentity.hpp"
#include "VeskContext/FrontmostAppWatcher.hpp"
#include "VeskContext/WlrootsAppActivations.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using testing::eventually;

const std::filesystem::path wlrootsFixtures = KESTRUNE_TEST_DATA_DIR "/applications";

// Real activations in a headless sway: the first terminal's app_id belongs to the "code" entry,
// the second's to no entry, and the third carries the application's own desktop-entry ID.
TEST(WlrootsFrontmost, ProfilesFollowTheActivatedToplevelsApp) {
    test::HeadlessSway sway;
    ASSERT_TRUE(sway.isRunning());
    for (const char* appId : {"code", "kestrune.scratch", applicationDesktopID.data()}) {
        sway.openTerminal(appId);
    }
    auto toplevels = WaylandToplevels::open(sway.waylandDisplay());
    ASSERT_TRUE(toplevels.has_value()) << toplevels.error();
    // A terminal's start on two cores beside a load of four can take longer than 10 s.
    ASSERT_TRUE(
        eventually([&] { return (*toplevels)->list().size() == 3; }, [] {}, std::chrono::seconds(60)));
    sway.command("[app_id=^code$] focus");

    ManualExecutor mainLoop;
    auto activations = std::make_shared<WlrootsAppActivations>(
        mainLoop, std::vector<std::filesystem::path>{wlrootsFixtures / "system"}, sway.waylandDisplay());
    FrontmostAppWatcher watcher(activations, ProcessIdentity::current());
    std::vector<std::optional<AppReference>> changes;
    watcher.setOnChange([&](const std::optional<AppReference>& app) { changes.push_back(app); });

    // The expected name "Código" depends on this locale, so it has to be set before start() looks
    // up the first app.
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    // Wait until the compositor reports "code" as activated. Otherwise start() could pick up
    // whichever terminal had the focus before the command took effect.
    ASSERT_TRUE(
        eventually([&] { return (*toplevels)->activated() && (*toplevels)->activated()->appId == "code"; }));
    watcher.start();
    EXPECT_EQ(watcher.current(), (AppReference{"code", "Código"})) << "known before start returns";

    // The count includes the app found at start, so the first switch of focus brings it to 2. The
    // loop is run between checks because no other thread does so.
    const auto changesReach = [&](std::size_t count) {
        return eventually([&] { return changes.size() >= count; }, [&] { mainLoop.runUntilIdle(); });
    };
    sway.command("[app_id=^kestrune\\.scratch$] focus");
    ASSERT_TRUE(changesReach(2));
    sway.command("[app_id=^dev\\.kestrune\\.Kestrune$] focus");
    // The application's own window adds no entry, so "code" is compared with "kestrune.scratch",
    // the last app reported, and counts as the third change.
    sway.command("[app_id=^code$] focus");
    ASSERT_TRUE(changesReach(3));
    // Focusing the same toplevel again is no change.
    sway.command("[app_id=^code$] focus");
    // Ends as soon as the loop has run something, or after 200 ms if nothing arrives. The result
    // is ignored because the list checked next decides.
    eventually([&] { return mainLoop.runUntilIdle() > 0; }, [] {}, std::chrono::milliseconds(200));
    EXPECT_THAT(changes, ElementsAre(AppReference{"code", "Código"},
                                     AppReference{"kestrune.scratch", "kestrune.scratch"},
                                     AppReference{"code", "Código"}));

    watcher.stop();
    sway.command("[app_id=^kestrune\\.scratch$] focus");
    eventually([&] { return mainLoop.runUntilIdle() > 0; }, [] {}, std::chrono::milliseconds(200));
    EXPECT_EQ(changes.size(), 3u);
}

TEST(WlrootsFrontmost, WithoutACompositorThereIsNoFrontmostApp) {
    ManualExecutor mainLoop;
    auto activations = std::make_shared<WlrootsAppActivations>(mainLoop, std::vector<std::filesystem::path>{},
                                                               "/nonexistent/wayland-0");
    FrontmostAppWatcher watcher(activations, ProcessIdentity::current());
    watcher.start();
    EXPECT_EQ(watcher.current(), std::nullopt);
    // A failed connection leaves no app and no queued work, and start() still returns normally.
    EXPECT_EQ(mainLoop.runUntilIdle(), 0u);
}

} // namespace
} // namespace kestrune
