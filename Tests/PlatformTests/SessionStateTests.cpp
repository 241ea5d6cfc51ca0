#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/ManualExecutor.hpp"
#include "Platform/SessionState.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/TemporaryFolder.hpp"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using testing::eventually;

constexpr const char* sessionPath = "/org/freedesktop/login1/session/_32";
constexpr const char* logindManager = R"xml(<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
  </interface>
</node>)xml";
constexpr const char* logindSession = R"xml(<node>
  <interface name="org.freedesktop.login1.Session">
    <property name="LockedHint" type="b" access="read"/>
    <property name="Active" type="b" access="read"/>
    <signal name="Lock"/>
    <signal name="Unlock"/>
  </interface>
</node>)xml";
constexpr const char* screenSaver = R"xml(<node>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="GetActive"><arg type="b" direction="out"/></method>
    <signal name="ActiveChanged"><arg type="b"/></signal>
  </interface>
</node>)xml";

DBusBuses busesAt(const std::string& system, const std::string& session) {
    return {.session = test::connectionTo(session), .system = test::connectionTo(system)};
}

std::string stateText(const SessionState& state) {
    return std::string(state.isLocked ? "locked" : "unlocked") + (state.isActive ? " active" : " inactive");
}

// Two private buses stand in for the system's and the session's.
class DesktopSessionStateTest : public ::testing::Test {
protected:
    std::unique_ptr<test::StandInService> logind(const std::string& properties) {
        return std::make_unique<test::StandInService>(
            systemBus.address(), "org.freedesktop.login1",
            std::vector<test::StandInService::Object>{{"/org/freedesktop/login1", logindManager},
                                                      {sessionPath, logindSession}},
            std::map<std::string, std::string>{
                {"org.freedesktop.login1.Manager.GetSession",
                 std::string("(objectpath '") + sessionPath + "',)"},
                {"org.freedesktop.DBus.Properties.GetAll", "(" + properties + ",)"}});
    }

    void listen(DesktopSessionState& state) {
        state.setHandler([this](SessionState now) { seen.push_back(stateText(now)); });
    }
    bool heard(std::size_t count) {
        return eventually([&] { return seen.size() >= count; }, [&] { mainLoop.runUntilIdle(); });
    }
    void emitProperties(test::StandInService& service, const std::string& changed) {
        service.emitSignal(sessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                           "('org.freedesktop.login1.Session', " + changed + ", @as [])");
    }

    test::PrivateBus systemBus;
    test::PrivateBus sessionBus;
    ManualExecutor mainLoop;
    std::vector<std::string> seen;
};

TEST_F(DesktopSessionStateTest, LogindsSessionLocksUnlocksAndGoesInactive) {
    auto service = logind("{'LockedHint': <false>, 'Active': <true>}");
    DesktopSessionState state(mainLoop, busesAt(systemBus.address(), sessionBus.address()));
    listen(state);
    EXPECT_TRUE(state.current().isInFront());

    emitProperties(*service, "{'LockedHint': <true>}");
    ASSERT_TRUE(heard(1));
    emitProperties(*service, "{'LockedHint': <false>}");
    ASSERT_TRUE(heard(2));
    // Another user's session comes to the screen, then ours again.
    emitProperties(*service, "{'Active': <false>}");
    ASSERT_TRUE(heard(3));
    emitProperties(*service, "{'Active': <true>}");
    ASSERT_TRUE(heard(4));
    // The lock and unlock requests count as well.
    service->emitSignal(sessionPath, "org.freedesktop.login1.Session", "Lock");
    ASSERT_TRUE(heard(5));
    service->emitSignal(sessionPath, "org.freedesktop.login1.Session", "Unlock");
    ASSERT_TRUE(heard(6));
    EXPECT_THAT(seen, ElementsAre("locked active", "unlocked active", "unlocked inactive", "unlocked active",
                                  "locked active", "unlocked active"));
}

TEST_F(DesktopSessionStateTest, AStartInALockedSessionAndSignalsOfImpostorsAndScreenSavers) {
    auto service = logind("{'LockedHint': <true>, 'Active': <true>}");
    test::StandInService saver(sessionBus.address(), "org.freedesktop.ScreenSaver",
                               {{"/org/freedesktop/ScreenSaver", screenSaver}},
                               {{"org.freedesktop.ScreenSaver.GetActive", "(false,)"}});
    DesktopSessionState state(mainLoop, busesAt(systemBus.address(), sessionBus.address()));
    listen(state);
    EXPECT_EQ(stateText(state.current()), "locked active");

    // Anyone but logind saying the session is unlocked changes nothing.
    test::StandInService impostor(systemBus.address(), "org.example.Impostor",
                                  {{sessionPath, logindSession}});
    impostor.emitSignal(sessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                        "('org.freedesktop.login1.Session', {'LockedHint': <false>}, @as [])");
    emitProperties(*service, "{'LockedHint': <false>}");
    ASSERT_TRUE(heard(1));

    // The screen saver alone locks too.
    saver.emitSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged",
                     "(true,)");
    ASSERT_TRUE(heard(2));
    saver.emitSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged",
                     "(false,)");
    ASSERT_TRUE(heard(3));
    mainLoop.runUntilIdle();
    EXPECT_THAT(seen, ElementsAre("unlocked active", "locked active", "unlocked active"));
}

TEST(DesktopSessionStateAbsent, WithNoSourceTheSessionCountsAsInFront) {
    ManualExecutor mainLoop;
    DesktopSessionState state(mainLoop,
                              busesAt("unix:path=/nonexistent/system", "unix:path=/nonexistent/session"));
    EXPECT_TRUE(state.current().isInFront());
}

// Where the session bus could start a screen saver that is not running, asking for its state does
// not start it: the bus would run it and the start would wait for it.
TEST(DesktopSessionStateAbsent, AScreenSaverThatIsNotRunningIsNotStartedToBeAsked) {
    const testing::TemporaryFolder data;
    const std::filesystem::path started = data / "started";
    std::filesystem::create_directories(data / "dbus-1" / "services");
    std::ofstream(data / "dbus-1" / "services" / "org.freedesktop.ScreenSaver.service")
        << "[D-BUS Service]\nName=org.freedesktop.ScreenSaver\nExec=/usr/bin/touch " << started.string()
        << "\n";
    test::PrivateBus sessionBus(
        std::vector<std::string>{"PATH=/usr/bin:/bin", "XDG_DATA_HOME=" + data.path().string()});
    ManualExecutor mainLoop;

    const DesktopSessionState state(mainLoop, busesAt("unix:path=/nonexistent/system", sessionBus.address()));

    EXPECT_TRUE(state.current().isInFront());
    EXPECT_FALSE(std::filesystem::exists(started));
}

} // namespace
} // namespace kestrune
