#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/StandInDesktopAddOn.hpp"
#include "VeskContext/BridgeAppActivations.hpp"
#include "VeskContext/FrontmostAppWatcher.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// The add-on's reports become frontmost-app changes, de-duplicated as on X11, and the application's
// own window never becomes the frontmost app.
TEST(BridgeFrontmostTest, ReportsBecomeChangesOfTheFrontmostApp) {
    test::PrivateBus bus;
    ManualExecutor loop;
    auto bridge = std::make_shared<DesktopBridge>(
        DesktopBridge::Options{test::connectionTo(bus.address()), "org.gnome.Shell"});
    test::StandInDesktopAddOn addOn(bus.address(), "org.gnome.Shell");
    FrontmostAppWatcher watcher(
        std::make_shared<BridgeAppActivations>(loop, std::vector<std::filesystem::path>{}, bridge),
        ProcessIdentity{7, "kestrune"});
    std::vector<std::string> changes;
    watcher.setOnChange(
        [&](const std::optional<AppReference>& app) { changes.push_back(app ? app->bundleID : "none"); });
    watcher.start();

    // The repeated pid 10 gives one change, with `.desktop` cut from its id. Pid 7 matches the
    // watcher's own identity and gives none. The last report has no `appId`, so its
    // `resourceClass` names the app; its pid comes as a floating-point number.
    for (const DBusDictionary& report : std::vector<DBusDictionary>{
             {{"appId", std::string("org.gnome.Nautilus.desktop")}, {"pid", 10}},
             {{"appId", std::string("org.gnome.Nautilus.desktop")}, {"pid", 10}},
             {{"appId", std::string("kestrune")}, {"pid", 7}},
             {{"resourceClass", std::string("XTerm")}, {"resourceName", std::string("xterm")}, {"pid", 11.0}},
         }) {
        ASSERT_TRUE(addOn.reportActiveWindow(report));
    }
    loop.runUntilIdle();
    EXPECT_THAT(changes, ::testing::ElementsAre("org.gnome.Nautilus", "XTerm"));
}

} // namespace
} // namespace kestrune
