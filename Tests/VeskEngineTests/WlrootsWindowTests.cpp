/*
 * Runs the window service and its manager against a real headless sway with real terminals, and
 * checks each command by its effect there. The fixture starts sway, connects an IPC client and a
 * service to its socket, and gives the service to the manager. Commands go in through the manager
 * or the service; the outcome is read back through the service's frames, the IPC client or
 * swaymsg. Since sway carries out much of this in its own time, most checks poll with eventually
 * instead of reading once.
 */
#include "DesktopGapViews.hpp"
#include "Platform/Wayland/SwayIpc.hpp"
#include "Support/Eventually.hpp"
#include "Support/HeadlessSway.hpp"
#include "Support/ProgramRun.hpp"
#include "Support/RectPrinting.hpp"
#include "VeskEngine/Window/DesktopWindowManager.hpp"
#include "VeskEngine/Window/WlrootsWindowService.hpp"
#include "VeskRules/Catalog/DesktopGaps.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

using testing::eventually;

constexpr const char* ownAppId = "dev.kestrune.Kestrune";

// One id for each window, so an application with two windows appears twice. A failed query gives
// an empty list, just as no windows would.
std::vector<std::string> appIds(const SwayIpc& ipc) {
    std::vector<std::string> ids;
    for (const SwayWindow& window : ipc.windows().value_or(std::vector<SwayWindow>{})) {
        ids.push_back(window.appId);
    }
    return ids;
}

// The result is tested at both levels before the id is read, so a failed query or no focused
// window gives false and a poll simply asks again.
bool focusedIs(const SwayIpc& ipc, const std::string& appId) {
    const auto focused = ipc.focusedWindow();
    return focused && *focused && (*focused)->appId == appId;
}

// sway's own account of its workspaces: the focused one's name.
std::string focusedWorkspace(const std::string& socket) {
    // The socket is named outright so that swaymsg asks this test's sway and not one from the
    // environment.
    const std::string output =
        testing::runProgram({"swaymsg", "-r", "-t", "get_workspaces", "-s", socket}).output;
    // With exceptions off, output that is not JSON becomes a discarded value, which is no array,
    // and the function ends with the empty name.
    const auto workspaces = nlohmann::json::parse(output, nullptr, false);
    if (workspaces.is_array()) {
        for (const auto& workspace : workspaces) {
            if (workspace.value("focused", false)) {
                return workspace.value("name", "");
            }
        }
    }
    return "";
}

// The order of the members matters: ipc, service and manager are built from what stands above
// them, and are destroyed before the sway they talk to.
struct WlrootsWindows : ::testing::Test {
    test::HeadlessSway sway;
    SwayIpc ipc{sway.swaySocket()};
    // A loaded machine's terminal can take seconds to draw at a new size.
    std::shared_ptr<WlrootsWindowService> service =
        std::make_shared<WlrootsWindowService>(WlrootsWindowService::Options{
            sway.waylandDisplay(), sway.swaySocket(), 0, ownAppId, std::chrono::seconds(15)});
    DesktopWindowManager manager{service};

    // A fatal failure here keeps gtest from running the test's body.
    void SetUp() override { ASSERT_TRUE(sway.isRunning()); }

    // Opens the terminals side by side and waits until the last one has the focus and its tile. A
    // terminal's start on two cores beside a load of four can take longer than 10 s.
    void open(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            sway.openTerminal(id);
            // Waiting for each terminal before starting the next keeps the tiles in the order of
            // the ids. When an id repeats, the earlier window already satisfies this, and the wait
            // for the tile below is what notices the new one.
            ASSERT_TRUE(eventually([&] { return focusedIs(ipc, id); }, [] {}, std::chrono::seconds(60)))
                << id;
        }
        // The output is 1280×800 and the last tile lies at the right: two terminals give a width
        // of 640 and x = 640, one gives 1280 and x = 0.
        const double width = 1280.0 / static_cast<double>(ids.size());
        ASSERT_TRUE(eventually([&] { return frameNow() == Rect{1280 - width, 0, width, 800}; }));
    }
    // Needs a focused window with a readable frame, as value() throws otherwise.
    Rect frameNow() { return service->focusedWindow().value()->frame().value(); }
};

// The frame read back is the outer one, title bar included; placing floats the tiled window.
TEST_F(WlrootsWindows, PlacesHidesAndClosesTheFocusedWindow) {
    // A fatal assertion inside open() only returns from open(); this macro makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(open({"kestrune.first", "kestrune.second"}));
    ASSERT_TRUE(manager.run(WindowCommand::leftHalf).has_value());
    // Read once, without polling: a placement has to show in sway by the time run() returns.
    EXPECT_EQ(frameNow(), (Rect{0, 0, 640, 800}));
    ASSERT_TRUE(manager.run(WindowCommand::maximize).has_value());
    EXPECT_EQ(frameNow(), (Rect{0, 0, 1280, 800}));
    ASSERT_TRUE(manager.run(WindowCommand::topRight).has_value());
    EXPECT_EQ(frameNow(), (Rect{640, 0, 640, 400}));
    ASSERT_TRUE(manager.run(WindowCommand::restore).has_value());
    // Restoring goes back past all three placements to the frame before the first of them.
    const Rect restored = frameNow();
    EXPECT_EQ(restored, (Rect{640, 0, 640, 800})) << "where its tile was";
    ASSERT_TRUE(manager.run(WindowCommand::center).has_value());
    // Centring keeps the size: (1280 - 640) / 2 = 320, and the full height leaves y at 0.
    EXPECT_EQ(frameNow(), (Rect{320, 0, 640, 800}));
    EXPECT_EQ(manager.run(WindowCommand::nextDisplay), std::unexpected(WindowFailure::noOtherDisplay));

    sway.command("fullscreen enable");
    ASSERT_TRUE(eventually([&] { return service->focusedWindow().value()->isFullScreen(); }));
    EXPECT_EQ(manager.run(WindowCommand::leftHalf), std::unexpected(WindowFailure::fullScreen));
    sway.command("fullscreen disable");

    ASSERT_TRUE(manager.run(WindowCommand::hideApp).has_value());
    EXPECT_TRUE(eventually([&] { return appIds(ipc) == std::vector<std::string>{"kestrune.first"}; }))
        << "the second went to the scratchpad";

    // quitApp acts on the frontmost application, so the focus must have moved to the first
    // terminal before it is asked.
    ASSERT_TRUE(eventually([&] { return focusedIs(ipc, "kestrune.first"); }));
    ASSERT_TRUE(manager.run(WindowCommand::quitApp).has_value());
    EXPECT_TRUE(eventually([&] { return appIds(ipc).empty(); }, [] {}, std::chrono::seconds(5)));
}

// What a key or the knob asks of the window manager, as sway has it, read back from sway's tree:
// no maximised state (the window takes the visible frame), the scratchpad for minimising, its own
// order of the workspaces, and none of the desktop's views.
TEST_F(WlrootsWindows, TheWindowManagerCarriesOutTheWindowsAndTheWorkspacesCommands) {
    // sway drops an empty workspace once it is left, so a window has to stay on 2 for the
    // workspace commands to find it.
    sway.command("workspace 2");
    ASSERT_NO_FATAL_FAILURE(open({"kestrune.elsewhere"}));
    sway.command("workspace 1");
    ASSERT_NO_FATAL_FAILURE(open({"kestrune.first", "kestrune.first"}));
    struct Case {
        const char* what;
        std::function<std::expected<void, WindowFailure>()> perform;
        std::function<bool()> effect;
    };
    // The request is captured by value, because the closure runs long after this helper has
    // returned.
    const auto run = [&](auto request) { return [this, request] { return manager.run(request); }; };
    // Both windows share an id, so the x of the tile tells them apart: 0 for the first, 640 for
    // the last.
    const auto focusedTile = [&](double x) {
        return [&, x] {
            const auto focused = ipc.focusedWindow();
            return focused && *focused && (*focused)->appId == "kestrune.first" && (*focused)->frame.x == x;
        };
    };
    const auto onWorkspace = [&](const char* name) {
        return [&, name] { return focusedWorkspace(sway.swaySocket()) == name; };
    };
    const auto fullScreen = [&](bool expected) {
        return [&, expected] {
            const auto focused = ipc.focusedWindow();
            return focused && *focused && (*focused)->fullScreen == expected;
        };
    };
    // The ids are sorted before comparing, so the expected list must be given in sorted order.
    const auto windowsLeft = [&](std::vector<std::string> expected) {
        return [&, expected] {
            std::vector<std::string> ids = appIds(ipc);
            std::ranges::sort(ids);
            return ids == expected;
        };
    };
    // Each case starts from the state the one before it left, so their order counts. The focus
    // begins on the tile at 640, and "next" wraps round to 0; minimising removes one of the two
    // equal ids, and closing then takes the other.
    const Case cases[] = {
        {"round to the app's first window", run(WindowManagerAction::nextAppWindow), focusedTile(0)},
        {"round back to its last", run(WindowManagerAction::previousAppWindow), focusedTile(640)},
        {"the next workspace", run(WindowManagerAction::nextWorkspace), onWorkspace("2")},
        {"round to the first", run(WindowManagerAction::nextWorkspace), onWorkspace("1")},
        {"the previous workspace", run(WindowManagerAction::previousWorkspace), onWorkspace("2")},
        {"back", run(WindowManagerAction::previousWorkspace), onWorkspace("1")},
        {"full screen", run(WindowManagerAction::toggleFullScreen), fullScreen(true)},
        {"full screen again leaves it", run(WindowManagerAction::toggleFullScreen), fullScreen(false)},
        {"maximise takes the visible frame", run(WindowCommand::maximize),
         [&] { return frameNow() == Rect{0, 0, 1280, 800}; }},
        {"minimise puts the window in the scratchpad", run(WindowManagerAction::minimizeWindow),
         windowsLeft({"kestrune.elsewhere", "kestrune.first"})},
        {"close", run(WindowManagerAction::closeWindow), windowsLeft({"kestrune.elsewhere"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fatal, since the later cases build on this one; success only says the request was taken,
        // and the effect is awaited separately.
        ASSERT_TRUE(c.perform().has_value());
        EXPECT_TRUE(eventually(c.effect)) << "focused on " << focusedWorkspace(sway.swaySocket());
    }
    for (const DesktopView view :
         {DesktopView::desktop, DesktopView::frontmostAppWindows, DesktopView::appGrid,
          DesktopView::notifications, DesktopView::controlCenter, DesktopView::emojiPicker,
          DesktopView::overview, DesktopView::screenshot}) {
        EXPECT_EQ(manager.run(view), std::unexpected(WindowFailure::unsupported)) << int(view);
    }
    // The action picker marks what sway refuses.
    for (const auto& [view, function] : test::viewFunctions) {
        EXPECT_TRUE(DesktopGaps::lacks(DesktopKind::wlroots, function)) << int(view);
    }
}

// sway keeps a floating window at least 75×50: a smaller frame never shows in its tree.
TEST_F(WlrootsWindows, AFrameTheCompositorNeverGivesIsAFailedPlacement) {
    ASSERT_NO_FATAL_FAILURE(open({"kestrune.first"}));
    // The fixture's service would wait up to 15 s for the frame; this one gives up after 600 ms.
    WlrootsWindowService impatient(WlrootsWindowService::Options{sway.waylandDisplay(), sway.swaySocket(), 0,
                                                                 ownAppId, std::chrono::milliseconds(600)});
    const auto window = impatient.focusedWindow();
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ((*window)->setFrame(Rect{0, 0, 10, 10}), std::unexpected(WindowFailure::cannotMove));
}

TEST_F(WlrootsWindows, NeverHidesOrQuitsTheApplicationItself) {
    ASSERT_NO_FATAL_FAILURE(open({ownAppId}));
    EXPECT_EQ(service->hideFrontmostApp(), std::unexpected(WindowFailure::cannotHide));
    EXPECT_EQ(service->quitFrontmostApp(), std::unexpected(WindowFailure::cannotQuit));
    // Refusing must also leave the window where it was.
    EXPECT_EQ(appIds(ipc), std::vector<std::string>{ownAppId});
}

// Another wlroots compositor has no IPC of sway's: closing and minimising still work through the
// toplevel protocol, placing and maximising cannot.
TEST_F(WlrootsWindows, WithoutTheCompositorsIpcOnlyPlacingFails) {
    ASSERT_NO_FATAL_FAILURE(open({"kestrune.first", "kestrune.second"}));
    // The fixture's ipc still reads sway's tree; only this service goes without it.
    auto withoutIpc = std::make_shared<WlrootsWindowService>(
        WlrootsWindowService::Options{sway.waylandDisplay(), {}, 0, ownAppId});
    DesktopWindowManager plain(withoutIpc);
    // A new connection learns of the toplevels through events, so the focused one is not known at
    // once.
    ASSERT_TRUE(eventually([&] { return withoutIpc->focusedWindow().has_value(); }));
    EXPECT_EQ(plain.run(WindowCommand::leftHalf), std::unexpected(WindowFailure::cannotMove));
    EXPECT_EQ(plain.run(WindowCommand::maximize), std::unexpected(WindowFailure::cannotMove));
    EXPECT_EQ(plain.run(WindowManagerAction::toggleFullScreen), std::unexpected(WindowFailure::unsupported))
        << "the app's own key stands in";
    ASSERT_TRUE(plain.run(WindowManagerAction::closeWindow).has_value());
    EXPECT_TRUE(eventually([&] { return appIds(ipc) == std::vector<std::string>{"kestrune.first"}; }));
    // The protocol tells of the closed toplevel and of the other's activation in its own time.
    EXPECT_TRUE(eventually([&] {
        (void)plain.run(WindowCommand::quitApp);
        // The quit is repeated at each poll and its result dropped, as it may fail until the
        // activation has arrived; the empty list ends the polling.
        return appIds(ipc).empty();
    }));
}

} // namespace
} // namespace kestrune
