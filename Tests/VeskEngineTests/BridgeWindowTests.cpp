#include "Platform/DBus/DesktopBridge.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/StandInDesktopAddOn.hpp"
#include "VeskEngine/Window/BridgeWindowService.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// The window commands go to a stand-in add-on over a private bus and come back as the add-on said.
TEST(BridgeWindowServiceTest, CommandsReachTheAddOnAndItsAnswersComeBack) {
    test::PrivateBus bus;
    auto bridge = std::make_shared<DesktopBridge>(DesktopBridge::Options{
        test::connectionTo(bus.address()), "org.kde.KWin", std::chrono::milliseconds(200)});
    BridgeWindowService windows(bridge, {.ownPid = 1, .ownAppId = "kestrune"});
    EXPECT_EQ(windows.focusedWindow().error(), WindowFailure::noFrontApp) << "no add-on runs yet";

    test::StandInDesktopAddOn addOn(bus.address(), "org.kde.KWin");
    addOn.serve([](const DBusDictionary& request) -> DBusDictionary {
        const std::string command = textIn(request, "command").value_or("");
        if (command == "focused-window" || command == "window-frame") {
            return {{"window", std::string("{uuid-1}")},
                    {"pid", 321.0},
                    {"x", 10.0},
                    {"y", 20.0},
                    {"width", 800.0},
                    {"height", 600.0},
                    {"resizable", true}};
        }
        if (command == "screens") {
            return {{"screens", DBusArray{"a{sv}",
                                          {DBusDictionary{{"x", 0.0},
                                                          {"y", 0.0},
                                                          {"width", 1920.0},
                                                          {"height", 1080.0},
                                                          {"usableX", 0.0},
                                                          {"usableY", 32.0},
                                                          {"usableWidth", 1920.0},
                                                          {"usableHeight", 1048.0}}}}}};
        }
        if (command == "quit-app") {
            return {{"error", std::string("refused")}};
        }
        if (command == "app-windows") { // as GNOME Shell's add-on answers
            return {{"error", std::string("unsupported")}};
        }
        if (command == "toggle-full-screen-window") { // as an add-on of an earlier release answers
            return {{"error", std::string("unknown command toggle-full-screen-window")}};
        }
        if (command == "minimize-window") {
            return {{"error", std::string("gone")}};
        }
        return {};
    });
    ASSERT_TRUE(testing::eventually([&] { return addOn.idlePolls() > 0; }));

    auto focused = windows.focusedWindow();
    ASSERT_TRUE(focused.has_value());
    EXPECT_EQ((*focused)->key().processID, 321);
    EXPECT_TRUE((*focused)->isResizable());
    EXPECT_FALSE((*focused)->isFullScreen());
    EXPECT_EQ((*focused)->frame(), (Rect{10, 20, 800, 600}));
    EXPECT_TRUE((*focused)->setFrame({0, 32, 960, 1048}).has_value());
    EXPECT_EQ(addOn.requests().back().at("width"), DBusValue(960.0));
    EXPECT_EQ((*focused)->toggleFullScreen().error(), WindowFailure::unsupported)
        << "a command the add-on does not know is one this desktop has no way for";
    EXPECT_EQ((*focused)->minimize().error(), WindowFailure::noFocusedWindow);

    EXPECT_EQ(windows.screens(), (std::vector<ScreenInfo>{{1, {0, 0, 1920, 1080}, {0, 0, 1920, 1048}}}));

    EXPECT_EQ(windows.hideFrontmostApp().error(), WindowFailure::noFrontApp) << "no window reported active";
    ASSERT_TRUE(addOn.reportActiveWindow({{"appId", std::string("kestrune")}, {"pid", 1.0}}));
    EXPECT_EQ(windows.hideFrontmostApp().error(), WindowFailure::cannotHide) << "our own app stays";
    ASSERT_TRUE(addOn.reportActiveWindow({{"appId", std::string("org.kde.dolphin")}, {"pid", 55.0}}));
    EXPECT_TRUE(windows.hideFrontmostApp().has_value());
    EXPECT_EQ(windows.quitFrontmostApp().error(), WindowFailure::cannotQuit);
    EXPECT_EQ(textIn(addOn.requests().back(), "command"), "quit-app");

    EXPECT_TRUE(windows.show(DesktopView::desktop).has_value());
    EXPECT_EQ(textIn(addOn.requests().back(), "command"), "show-desktop");
    EXPECT_EQ(windows.show(DesktopView::frontmostAppWindows).error(), WindowFailure::unsupported);
    EXPECT_EQ(textIn(addOn.requests().back(), "command"), "app-windows");
}

} // namespace
} // namespace kestrune
