#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Executors/OffMainThread.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "VeskEngine/System/DBusDesktopSearch.hpp"
#include "VeskEngine/System/DBusPower.hpp"

#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using testing::eventually;
using ::testing::IsEmpty;

constexpr const char* screenSaverInterface = R"(<node>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="Lock"/>
    <method name="SetActive"><arg type="b" direction="in"/><arg type="b" direction="out"/></method>
    <method name="Inhibit"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="u" direction="out"/></method>
    <method name="UnInhibit"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

constexpr const char* logindManager = R"(<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="Suspend"><arg type="b" direction="in"/></method>
  </interface>
</node>)";

constexpr const char* logindSession = R"(<node>
  <interface name="org.freedesktop.login1.Session">
    <method name="Lock"/>
    <method name="Terminate"/>
  </interface>
</node>)";

constexpr const char* sessionManager = R"(<node>
  <interface name="org.gnome.SessionManager">
    <method name="Logout"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

constexpr const char* displayManagerSeat = R"(<node>
  <interface name="org.freedesktop.DisplayManager.Seat">
    <method name="SwitchToGreeter"/>
  </interface>
</node>)";

// Both buses are one private bus here.
class DBusPowerTest : public ::testing::Test {
protected:
    DBusPower power(std::optional<std::string> seat = std::nullopt) {
        const auto connection = test::connectionTo(bus.address());
        return DBusPower({connection, connection}, std::move(seat), loop);
    }
    // Waits for the outcome that the call posts back: longer than a call may take, so that no
    // outcome arrives after its slot is gone.
    template <class Value> Value outcome(std::optional<Value>& slot) {
        EXPECT_TRUE(eventually([&] { return slot.has_value(); }, [&] { loop.runUntilIdle(); },
                               DBusPower::callTimeout + std::chrono::seconds(10)));
        return slot.value_or(std::unexpected(SystemCommandError::couldNotOpen()));
    }
    SystemResult<void> run(std::move_only_function<void(SystemDone)> call) {
        std::optional<SystemResult<void>> result;
        call([&](SystemResult<void> outcome) { result = std::move(outcome); });
        return outcome(result);
    }

    test::PrivateBus bus;
    ManualExecutor loop;
};

TEST_F(DBusPowerTest, CommandsReachTheDesktopsServices) {
    test::StandInService screenSaver(bus.address(), "org.freedesktop.ScreenSaver",
                                     {{"/org/freedesktop/ScreenSaver", screenSaverInterface}},
                                     {{"org.freedesktop.ScreenSaver.SetActive", "(true,)"},
                                      {"org.freedesktop.ScreenSaver.Inhibit", "(uint32 42,)"}});
    test::StandInService logind(bus.address(), "org.freedesktop.login1",
                                {{"/org/freedesktop/login1", logindManager}});
    test::StandInService sessions(bus.address(), "org.gnome.SessionManager",
                                  {{"/org/gnome/SessionManager", sessionManager}});
    test::StandInService seat(bus.address(), "org.freedesktop.DisplayManager",
                              {{"/org/freedesktop/DisplayManager/Seat0", displayManagerSeat}});
    DBusPower service = power("/org/freedesktop/DisplayManager/Seat0");

    EXPECT_TRUE(run([&](SystemDone done) { service.sleepNow(std::move(done)); }));
    EXPECT_TRUE(run([&](SystemDone done) { service.sleepDisplayNow(std::move(done)); }));
    EXPECT_TRUE(run([&](SystemDone done) { service.lockScreen(std::move(done)); }));
    EXPECT_TRUE(run([&](SystemDone done) { service.logOut(std::move(done)); }));
    EXPECT_TRUE(run([&](SystemDone done) { service.switchToLoginWindow(std::move(done)); }));

    std::optional<SystemResult<std::uint32_t>> assertion;
    service.createKeepAwakeAssertion("Kestrune: manter acordado",
                                     [&](SystemResult<std::uint32_t> made) { assertion = made; });
    EXPECT_EQ(outcome(assertion), 42u);
    service.releaseKeepAwakeAssertion(42);
    ASSERT_TRUE(eventually([&] { return screenSaver.calls().size() == 4; }));

    EXPECT_THAT(screenSaver.calls(),
                ElementsAre("/org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver.SetActive (true,)",
                            "/org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver.Lock ()",
                            "/org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver.Inhibit ('Kestrune', "
                            "'Kestrune: manter acordado')",
                            "/org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver.UnInhibit (42,)"));
    EXPECT_THAT(logind.calls(),
                ElementsAre("/org/freedesktop/login1 org.freedesktop.login1.Manager.Suspend (true,)"));
    EXPECT_THAT(sessions.calls(),
                ElementsAre("/org/gnome/SessionManager org.gnome.SessionManager.Logout (1,)"));
    EXPECT_THAT(
        seat.calls(),
        ElementsAre(
            "/org/freedesktop/DisplayManager/Seat0 org.freedesktop.DisplayManager.Seat.SwitchToGreeter ()"));
}

TEST_F(DBusPowerTest, WithoutTheDesktopsServicesLogindStandsInOrTheCommandIsUnsupported) {
    DBusPower service = power();
    const SystemResult<void> unsupported = std::unexpected(SystemCommandError::unsupportedOnThisMac());
    EXPECT_EQ(run([&](SystemDone done) { service.lockScreen(std::move(done)); }), unsupported);
    EXPECT_EQ(run([&](SystemDone done) { service.sleepDisplayNow(std::move(done)); }), unsupported);
    EXPECT_EQ(run([&](SystemDone done) { service.switchToLoginWindow(std::move(done)); }), unsupported)
        << "no seat";
    std::optional<SystemResult<std::uint32_t>> assertion;
    service.createKeepAwakeAssertion("x", [&](SystemResult<std::uint32_t> made) { assertion = made; });
    EXPECT_EQ(outcome(assertion),
              SystemResult<std::uint32_t>(std::unexpected(SystemCommandError::unsupportedOnThisMac())));

    test::StandInService session(bus.address(), "org.freedesktop.login1",
                                 {{"/org/freedesktop/login1/session/auto", logindSession}});
    EXPECT_TRUE(run([&](SystemDone done) { service.lockScreen(std::move(done)); }));
    EXPECT_TRUE(run([&](SystemDone done) { service.logOut(std::move(done)); }));
    EXPECT_THAT(
        session.calls(),
        ElementsAre("/org/freedesktop/login1/session/auto org.freedesktop.login1.Session.Lock ()",
                    "/org/freedesktop/login1/session/auto org.freedesktop.login1.Session.Terminate ()"));
}

TEST_F(DBusPowerTest, RefusalsAreReportedNotSkipped) {
    test::StandInService logind(
        bus.address(), "org.freedesktop.login1", {{"/org/freedesktop/login1", logindManager}}, {},
        {{"org.freedesktop.login1.Manager.Suspend", "org.freedesktop.DBus.Error.AccessDenied"}});
    test::StandInService screenSaver(
        bus.address(), "org.freedesktop.ScreenSaver",
        {{"/org/freedesktop/ScreenSaver", screenSaverInterface}},
        {{"org.freedesktop.ScreenSaver.SetActive", "(false,)"}},
        {{"org.freedesktop.ScreenSaver.Lock", "org.freedesktop.DBus.Error.Failed"}});
    DBusPower service = power();

    EXPECT_EQ(
        run([&](SystemDone done) { service.sleepNow(std::move(done)); }),
        SystemResult<void>(std::unexpected(SystemCommandError::automationDenied("org.freedesktop.login1"))));
    EXPECT_EQ(run([&](SystemDone done) { service.sleepDisplayNow(std::move(done)); }),
              SystemResult<void>(std::unexpected(SystemCommandError::systemRefused("SetActive"))));
    EXPECT_EQ(run([&](SystemDone done) { service.lockScreen(std::move(done)); }),
              SystemResult<void>(
                  std::unexpected(SystemCommandError::systemRefused("org.freedesktop.DBus.Error.Failed"))))
        << "a locker that fails is not replaced by another";
    EXPECT_THAT(logind.calls(),
                ElementsAre("/org/freedesktop/login1 org.freedesktop.login1.Manager.Suspend (true,)"));
}

// A release is never waited for: the service, and its loop after it, may go while calls are still
// on the bus. What they answer then reaches neither.
TEST_F(DBusPowerTest, CallsStillRunningWhenTheServiceGoesHandNothingBack) {
    test::StandInService screenSaver(bus.address(), "org.freedesktop.ScreenSaver",
                                     {{"/org/freedesktop/ScreenSaver", screenSaverInterface}});
    auto ownLoop = std::make_unique<ManualExecutor>();
    bool answered = false;
    {
        const auto connection = test::connectionTo(bus.address());
        DBusPower service({connection, connection}, std::nullopt, *ownLoop);
        service.lockScreen([&](SystemResult<void>) { answered = true; });
        service.releaseKeepAwakeAssertion(7);
    }
    ownLoop.reset();

    // The background worker runs in order: once this marker has run, both calls are done.
    const auto drained = std::make_shared<std::atomic<bool>>(false);
    OffMainThread::background().post([drained] { *drained = true; });
    ASSERT_TRUE(eventually([&] { return drained->load(); }, [] {}, DBusPower::callTimeout * 3));
    EXPECT_EQ(screenSaver.calls().size(), 2u);
    EXPECT_FALSE(answered);
}

constexpr const char* runnerInterface = R"(<node>
  <interface name="org.kde.krunner.App">
    <method name="display"/>
  </interface>
</node>)";

using DBusDesktopSearchTest = DBusPowerTest;

TEST_F(DBusDesktopSearchTest, ThePlasmaRunnerIsCalledUpWhereItRunsElseTheSearchIsUnsupported) {
    const auto connection = test::connectionTo(bus.address());
    DBusDesktopSearch search({connection, connection}, loop);
    EXPECT_EQ(run([&](SystemDone done) { search.openSearch(std::move(done)); }),
              SystemResult<void>(std::unexpected(SystemCommandError::unsupportedOnThisMac())));

    test::StandInService runner(bus.address(), "org.kde.krunner", {{"/App", runnerInterface}});
    EXPECT_TRUE(run([&](SystemDone done) { search.openSearch(std::move(done)); }));
    EXPECT_THAT(runner.calls(), ElementsAre("/App org.kde.krunner.App.display ()"));
}

TEST(DBusPowerWithoutBusTest, NoBusMeansUnsupported) {
    ManualExecutor loop;
    DBusPower service({test::connectionTo(""), test::connectionTo("unix:path=/nonexistent/kestrune-bus")},
                      std::nullopt, loop);
    std::optional<SystemResult<void>> result;
    service.sleepNow([&](SystemResult<void> outcome) { result = outcome; });
    ASSERT_TRUE(eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }));
    EXPECT_EQ(*result, SystemResult<void>(std::unexpected(SystemCommandError::unsupportedOnThisMac())));
}

} // namespace
} // namespace kestrune
