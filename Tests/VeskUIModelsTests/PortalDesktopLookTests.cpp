#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/Eventually.hpp"
#include "Support/StandInPortal.hpp"
#include "VeskUI/Design/PortalDesktopLook.hpp"

#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

std::unique_ptr<PortalDesktopLook> lookOn(const std::string& address, Executor& loop) {
    return PortalDesktopLook::onBus(std::make_shared<DBusConnection>(address), loop);
}

TEST(PortalDesktopLookTests, ReadsAndFollowsThePortalsAppearance) {
    test::StandInPortal portal(KESTRUNE_STAND_IN_PORTAL);
    ASSERT_FALSE(portal.address().empty());
    portal.send("scheme 1");
    portal.send("accent 1 0.5 0");
    ManualExecutor loop;
    const std::unique_ptr<PortalDesktopLook> probe = lookOn(portal.address(), loop);
    // The accent's parts run from 0 to 1 and become bytes: 1 gives FF, 0.5 gives 127.5, rounded up
    // to 80, and 0 gives 00.
    EXPECT_EQ(probe->current(), (DesktopLook::Reading{ThemeScheme::dark, RGBColor(0xFF8000)}));
    // Both settings in one call, while the window waits.
    EXPECT_EQ(portal.send("reads"), "reads 1");

    std::vector<DesktopLook::Reading> heard;
    probe->watch([&](DesktopLook::Reading reading) { heard.push_back(reading); });
    portal.send("scheme 2");
    // The second function runs the loop between checks, so a pending change can reach the watcher
    // on this thread.
    ASSERT_TRUE(testing::eventually([&] { return !heard.empty(); }, [&] { loop.runUntilIdle(); }));
    // Only the scheme was sent, so the accent read earlier has to survive.
    EXPECT_EQ(heard.back(), (DesktopLook::Reading{ThemeScheme::light, RGBColor(0xFF8000)}));

    // An accent outside the range means none is set.
    portal.send("accent -1 -1 -1");
    ASSERT_TRUE(testing::eventually([&] { return heard.size() == 2; }, [&] { loop.runUntilIdle(); }));
    EXPECT_EQ(heard.back(), (DesktopLook::Reading{ThemeScheme::light, fallbackAccent}));
    EXPECT_EQ(probe->current(), heard.back());
}

TEST(PortalDesktopLookTests, APortalWithoutReadAllIsAskedSettingBySetting) {
    test::StandInPortal portal(KESTRUNE_STAND_IN_PORTAL);
    ASSERT_FALSE(portal.address().empty());
    portal.send("readall off");
    portal.send("scheme 1");
    portal.send("accent 0 0 1");
    ManualExecutor loop;
    const std::unique_ptr<PortalDesktopLook> probe = lookOn(portal.address(), loop);
    EXPECT_EQ(probe->current(), (DesktopLook::Reading{ThemeScheme::dark, RGBColor(0x0000FF)}));
    // The same two settings cost three reads here, against one when they come together.
    EXPECT_EQ(portal.send("reads"), "reads 3");
}

TEST(PortalDesktopLookTests, NoBusReadsTheFallback) {
    ManualExecutor loop;
    // A bus that cannot be reached still gives a usable look, holding the default reading.
    auto look = lookOn("unix:path=/nonexistent/kestrune-bus", loop);
    EXPECT_EQ(look->current(), DesktopLook::Reading{});
}

} // namespace
} // namespace kestrune
