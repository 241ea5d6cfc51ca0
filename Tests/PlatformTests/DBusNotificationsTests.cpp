#include "Platform/DBus/DBusNotifications.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using testing::eventually;

constexpr const char* notificationsInterface = R"xml(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
  </interface>
</node>)xml";

// The desktop's notification service, stood in for on a bus of the test's own: each notification
// names the application and its desktop entry and takes the place of the one before, and its text
// stays plain text whether or not the service reads markup.
TEST(DBusNotificationsTest, EachNotificationReachesTheServiceAsPlainTextAndReplacesTheOneBefore) {
    const struct {
        const char* service;
        const char* capabilities;
        const char* secondBody;
    } cases[] = {
        {"reads markup", "(['body', 'body-markup'],)", "'1 &lt; 2 &amp;&amp; &lt;b&gt; &gt; 0'"},
        {"reads none", "(['body'],)", "'1 < 2 && <b> > 0'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        test::PrivateBus bus;
        test::StandInService service(bus.address(), "org.freedesktop.Notifications",
                                     {{"/org/freedesktop/Notifications", notificationsInterface}},
                                     {{"org.freedesktop.Notifications.GetCapabilities", c.capabilities},
                                      {"org.freedesktop.Notifications.Notify", "(uint32 41,)"}});
        ManualExecutor mainLoop;
        DBusNotifications notifications(test::connectionTo(bus.address()), mainLoop, "Kestrune",
                                        "dev.kestrune.Kestrune");
        const auto callsReach = [&](std::size_t count) {
            return eventually([&] { return service.calls().size() >= count; },
                              [&] { mainLoop.runUntilIdle(); });
        };
        service.holdReplies("org.freedesktop.Notifications.Notify");
        notifications.notify("Kestrune", "The keyboard did not answer in time.");
        ASSERT_TRUE(callsReach(2));
        // The reply's number, heard on the main loop, is what the next notification replaces.
        service.releaseHeldReplies();
        ASSERT_TRUE(eventually([&] { return mainLoop.runUntilIdle() > 0; }));
        notifications.notify("Kestrune", "1 < 2 && <b> > 0");
        ASSERT_TRUE(callsReach(3));
        const std::string path = "/org/freedesktop/Notifications org.freedesktop.Notifications.";
        const std::string head = path + "Notify ('Kestrune', ";
        const std::string tail = ", [], {'desktop-entry': <'dev.kestrune.Kestrune'>}, -1)";
        EXPECT_THAT(
            service.calls(),
            ElementsAre(path + "GetCapabilities ()",
                        head +
                            "0, 'dev.kestrune.Kestrune', 'Kestrune', 'The keyboard did not answer in time.'" +
                            tail,
                        head + "41, 'dev.kestrune.Kestrune', 'Kestrune', " + c.secondBody + tail));
    }
}

// A desktop without a notification service shows nothing, and nothing waits for it.
TEST(DBusNotificationsTest, WithoutAServiceNothingIsShownAndNothingWaits) {
    test::PrivateBus bus;
    ManualExecutor mainLoop;
    DBusNotifications notifications(test::connectionTo(bus.address()), mainLoop, "Kestrune",
                                    "dev.kestrune.Kestrune");
    notifications.notify("Kestrune", "Nobody hears this.");
    EXPECT_TRUE(eventually([&] { return mainLoop.runUntilIdle() > 0; })) << "the failed call is answered";
}

} // namespace
} // namespace kestrune
