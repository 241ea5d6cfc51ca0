#include "Platform/Wayland/SwayIpc.hpp"
#include "Support/Eventually.hpp"
#include "Support/HeadlessSway.hpp"
#include "Support/RectPrinting.hpp"
#include "VeskEngine/Window/DesktopWindowManager.hpp"
#include "VeskEngine/Window/WlrootsWindowService.hpp"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::eventually;

constexpr const char* ownAppId = "dev.kestrune.Kestrune";

std::vector<std::string> appIds(const SwayIpc& ipc) {
    std::vector<std::string> ids;
    for (const SwayWindow& window : ipc.windows().value_or(std::vector<SwayWindow>{})) {
        ids.push_back(window.appId);
    }
    return ids;
}

bool focusedIs(const SwayIpc& ipc, const std::string& appId) {
    const auto focused = ipc.focusedWindow();
    return focused && *focused && (*focused)->appId == appId;
}

struct WlrootsWindows : ::testing::Test {
    test::HeadlessSway sway;
    SwayIpc ipc{sway.swaySocket()};
    // A loaded machine's terminal can take seconds to draw at a new size.
    std::shared_ptr<WlrootsWindowService> service =
        std::make_shared<WlrootsWindowService>(WlrootsWindowService::Options{
            sway.waylandDisplay(), sway.swaySocket(), 0, ownAppId, std::chrono::seconds(15)});
    DesktopWindowManager manager{service};

    void SetUp() override { ASSERT_TRUE(sway.isRunning()); }

    // Opens the terminals side by side and waits until the last one has the focus and its tile.
    void open(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            sway.openTerminal(id);
            ASSERT_TRUE(eventually([&] { return focusedIs(ipc, id); }, [] {}, std::chrono::seconds(10)))
                << id;
        }
        const double width = 1280.0 / static_cast<double>(ids.size());
        ASSERT_TRUE(eventually([&] { return frameNow() == Rect{1280 - width, 0, width, 800}; }));
    }
    Rect frameNow() { return service->focusedWindow().value()->frame().value(); }
};

// The frame read back is the outer one, title bar included; placing floats the tiled window.
TEST_F(WlrootsWindows, PlacesHidesAndClosesTheFocusedWindow) {
    open({"kestrune.first", "kestrune.second"});
    ASSERT_TRUE(manager.run(WindowCommand::leftHalf).has_value());
    EXPECT_EQ(frameNow(), (Rect{0, 0, 640, 800}));
    ASSERT_TRUE(manager.run(WindowCommand::maximize).has_value());
    EXPECT_EQ(frameNow(), (Rect{0, 0, 1280, 800}));
    ASSERT_TRUE(manager.run(WindowCommand::topRight).has_value());
    EXPECT_EQ(frameNow(), (Rect{640, 0, 640, 400}));
    ASSERT_TRUE(manager.run(WindowCommand::restore).has_value());
    const Rect restored = frameNow();
    EXPECT_EQ(restored, (Rect{640, 0, 640, 800})) << "where its tile was";
    ASSERT_TRUE(manager.run(WindowCommand::center).has_value());
    EXPECT_EQ(frameNow(), (Rect{320, 0, 640, 800}));
    EXPECT_EQ(manager.run(WindowCommand::nextDisplay), std::unexpected(WindowFailure::noOtherDisplay));

    sway.command("fullscreen enable");
    ASSERT_TRUE(eventually([&] { return service->focusedWindow().value()->isFullScreen(); }));
    EXPECT_EQ(manager.run(WindowCommand::leftHalf), std::unexpected(WindowFailure::fullScreen));
    sway.command("fullscreen disable");

    ASSERT_TRUE(manager.run(WindowCommand::hideApp).has_value());
    EXPECT_TRUE(eventually([&] { return appIds(ipc) == std::vector<std::string>{"kestrune.first"}; }))
        << "the second went to the scratchpad";

    ASSERT_TRUE(eventually([&] { return focusedIs(ipc, "kestrune.first"); }));
    ASSERT_TRUE(manager.run(WindowCommand::quitApp).has_value());
    EXPECT_TRUE(eventually([&] { return appIds(ipc).empty(); }, [] {}, std::chrono::seconds(5)));
}

// sway keeps a floating window at least 75×50: a smaller frame never shows in its tree.
TEST_F(WlrootsWindows, AFrameTheCompositorNeverGivesIsAFailedPlacement) {
    open({"kestrune.first"});
    WlrootsWindowService impatient(WlrootsWindowService::Options{sway.waylandDisplay(), sway.swaySocket(), 0,
                                                                 ownAppId, std::chrono::milliseconds(600)});
    const auto window = impatient.focusedWindow();
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ((*window)->setFrame(Rect{0, 0, 10, 10}), std::unexpected(WindowFailure::cannotMove));
}

TEST_F(WlrootsWindows, NeverHidesOrQuitsTheApplicationItself) {
    open({ownAppId});
    EXPECT_EQ(service->hideFrontmostApp(), std::unexpected(WindowFailure::cannotHide));
    EXPECT_EQ(service->quitFrontmostApp(), std::unexpected(WindowFailure::cannotQuit));
    EXPECT_EQ(appIds(ipc), std::vector<std::string>{ownAppId});
}

// Another wlroots compositor has no IPC of sway's: closing still works, placing cannot.
TEST_F(WlrootsWindows, WithoutTheCompositorsIpcOnlyPlacingFails) {
    open({"kestrune.first"});
    auto withoutIpc = std::make_shared<WlrootsWindowService>(
        WlrootsWindowService::Options{sway.waylandDisplay(), {}, 0, ownAppId});
    DesktopWindowManager plain(withoutIpc);
    EXPECT_EQ(plain.run(WindowCommand::leftHalf), std::unexpected(WindowFailure::cannotMove));
    ASSERT_TRUE(plain.run(WindowCommand::quitApp).has_value());
    EXPECT_TRUE(eventually([&] { return appIds(ipc).empty(); }));
}

} // namespace
} // namespace kestrune
