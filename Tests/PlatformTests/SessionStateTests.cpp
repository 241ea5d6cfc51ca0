#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Logging/Log.hpp"
#include "Platform/SystemEvents/SessionState.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/TemporaryFolder.hpp"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <spdlog/logger.h>
#include <spdlog/sinks/sink.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using testing::eventually;
using ::testing::IsEmpty;

// GetSession hands out this path, and the session's signals are emitted from it. The two must
// agree, or the state would be listening to another object.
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
// GetActive gives the state at the start and ActiveChanged each later one, both as a single
// boolean.
constexpr const char* screenSaver = R"xml(<node>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="GetActive"><arg type="b" direction="out"/></method>
    <signal name="ActiveChanged"><arg type="b"/></signal>
  </interface>
</node>)xml";

// The system bus's address comes first here, while the members are filled session first. Both are
// plain strings, so swapped arguments would still compile.
DBusBuses busesAt(const std::string& system, const std::string& session) {
    return {.session = test::connectionTo(session), .system = test::connectionTo(system)};
}

std::string stateText(const SessionState& state) {
    return std::string(state.isLocked ? "locked" : "unlocked") + (state.isActive ? " active" : " inactive");
}

// What the desktop's logger says while this lives.
class DesktopLog {
public:
    // The sink is made by its member initialiser, before this body runs. The logger then shares
    // ownership of it with this object.
    DesktopLog() { logger(LogCategory::desktop).sinks().push_back(sink_); }
    // Compares pointers, so it takes out this recorder and leaves the logger's other sinks in
    // place.
    ~DesktopLog() { std::erase(logger(LogCategory::desktop).sinks(), sink_); }
    // A copy would share the sink, and the first of the two to be destroyed would stop the
    // recording for both.
    DesktopLog(const DesktopLog&) = delete;
    DesktopLog& operator=(const DesktopLog&) = delete;

    std::vector<std::string> messages() const { return sink_->messages(); }

private:
    // Stores the bare text of each message, without time or level, so that a test can compare it
    // word for word. With nothing to format or to flush, the other overrides are empty.
    class Recorder final : public spdlog::sinks::sink {
    public:
        void log(const spdlog::details::log_msg& message) override {
            const std::lock_guard lock(mutex_);
            // The payload is a view that need not outlast the call, so its characters are copied.
            messages_.emplace_back(message.payload.begin(), message.payload.end());
        }
        void flush() override {}
        void set_pattern(const std::string&) override {}
        void set_formatter(std::unique_ptr<spdlog::formatter>) override {}

        std::vector<std::string> messages() const {
            // Returns a copy made under the lock, so that a message logged from another thread
            // cannot change the list while a test reads it.
            const std::lock_guard lock(mutex_);
            return messages_;
        }

    private:
        mutable std::mutex mutex_;
        std::vector<std::string> messages_;
    };

    std::shared_ptr<Recorder> sink_ = std::make_shared<Recorder>();
};

// Compared as a whole with what is logged, so the two texts must change together.
constexpr const char* noSourceWarning =
    "neither logind's session nor a screen saver answers: keys stay taken at a locked screen";

// Two private buses stand in for the system's and the session's.
class DesktopSessionStateTest : public ::testing::Test {
protected:
    // Takes the session's properties as a dictionary in GVariant text and wraps it as the
    // one-element tuple that a reply is: "{'Active': <true>}" becomes "({'Active': <true>},)". The
    // comma is what makes it a tuple.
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

    // The handler writes to the fixture's list. The states are local to the tests, so they are
    // gone before the list is.
    void listen(DesktopSessionState& state) {
        state.setHandler([this](SessionState now) { seen.push_back(stateText(now)); });
    }
    // Runs the loop until the state reads `expected`, as once the sources' answers are in.
    bool reads(const DesktopSessionState& state, const std::string& expected) {
        return eventually([&] { return stateText(state.current()) == expected; },
                          [&] { mainLoop.runUntilIdle(); });
    }
    // Accepts more changes than asked for, so that a surplus one does not hang the wait; the
    // comparison of the whole list at the end of a test catches it.
    bool heard(std::size_t count) {
        return eventually([&] { return seen.size() >= count; }, [&] { mainLoop.runUntilIdle(); });
    }
    // The last part of the body lists properties that changed without giving their value. It is
    // empty here, and an empty array needs the written type "@as" because it has no element to
    // take one from.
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
    // A start while another user's session is on the screen.
    auto service = logind("{'LockedHint': <false>, 'Active': <false>}");
    DesktopSessionState state(mainLoop, busesAt(systemBus.address(), sessionBus.address()));
    // The loop has not run yet, so this is the assumption made at the start: unlocked and active.
    EXPECT_TRUE(state.current().isInFront()) << "until logind answers";
    // Waiting for logind's answer before setting the handler keeps that answer out of the list,
    // which then begins with the first signal.
    ASSERT_TRUE(reads(state, "unlocked inactive"));
    listen(state);

    emitProperties(*service, "{'Active': <true>}");
    // Each signal is heard before the next is sent, so two changes cannot merge into one.
    ASSERT_TRUE(heard(1));
    emitProperties(*service, "{'LockedHint': <true>}");
    ASSERT_TRUE(heard(2));
    emitProperties(*service, "{'LockedHint': <false>}");
    ASSERT_TRUE(heard(3));
    // Another user's session comes to the screen, then ours again.
    emitProperties(*service, "{'Active': <false>}");
    ASSERT_TRUE(heard(4));
    emitProperties(*service, "{'Active': <true>}");
    ASSERT_TRUE(heard(5));
    // The lock and unlock requests count as well.
    service->emitSignal(sessionPath, "org.freedesktop.login1.Session", "Lock");
    ASSERT_TRUE(heard(6));
    service->emitSignal(sessionPath, "org.freedesktop.login1.Session", "Unlock");
    ASSERT_TRUE(heard(7));
    EXPECT_THAT(seen, ElementsAre("unlocked active", "locked active", "unlocked active", "unlocked inactive",
                                  "unlocked active", "locked active", "unlocked active"));
}

TEST_F(DesktopSessionStateTest, AStartInALockedSessionAndSignalsOfImpostorsAndScreenSavers) {
    auto service = logind("{'LockedHint': <true>, 'Active': <true>}");
    test::StandInService saver(sessionBus.address(), "org.freedesktop.ScreenSaver",
                               {{"/org/freedesktop/ScreenSaver", screenSaver}},
                               {{"org.freedesktop.ScreenSaver.GetActive", "(false,)"}});
    // The screen saver answers from the test's thread, so that its answer is on the bus before the
    // signals the test has it send.
    saver.holdReplies("org.freedesktop.ScreenSaver.GetActive");
    DesktopSessionState state(mainLoop, busesAt(systemBus.address(), sessionBus.address()));
    // Set before the loop has run, unlike in the test above, so that logind's answer is itself
    // heard as the first change.
    listen(state);
    // logind's answer changes the state as a signal would.
    ASSERT_TRUE(heard(1));
    EXPECT_EQ(stateText(state.current()), "locked active");
    // The question must have reached the screen saver before its held reply is released.
    ASSERT_TRUE(eventually([&] { return !saver.calls().empty(); }));
    saver.releaseHeldReplies();

    // Anyone but logind saying the session is unlocked changes nothing.
    test::StandInService impostor(systemBus.address(), "org.example.Impostor",
                                  {{sessionPath, logindSession}});
    // Path, interface and body are those of a real unlocking; only the sender differs.
    impostor.emitSignal(sessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                        "('org.freedesktop.login1.Session', {'LockedHint': <false>}, @as [])");
    emitProperties(*service, "{'LockedHint': <false>}");
    ASSERT_TRUE(heard(2));

    // The screen saver alone locks too.
    saver.emitSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged",
                     "(true,)");
    // logind last said unlocked, so this lock can only come from the screen saver.
    ASSERT_TRUE(heard(3));
    saver.emitSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged",
                     "(false,)");
    ASSERT_TRUE(heard(4));
    // Gives a surplus change one more chance to arrive before the whole list is compared.
    mainLoop.runUntilIdle();
    EXPECT_THAT(seen, ElementsAre("locked active", "unlocked active", "locked active", "unlocked active"));
}

TEST(DesktopSessionStateAbsent, WithNoSourceTheSessionCountsAsInFrontOnceAllHaveAnswered) {
    const DesktopLog log;
    ManualExecutor mainLoop;
    // Neither address has a socket behind it, so both connections fail and no source can answer.
    DesktopSessionState state(mainLoop,
                              busesAt("unix:path=/nonexistent/system", "unix:path=/nonexistent/session"));
    EXPECT_THAT(log.messages(), IsEmpty()) << "nothing is known before the answers";

    ASSERT_TRUE(eventually([&] { return !log.messages().empty(); }, [&] { mainLoop.runUntilIdle(); }));
    // Runs the loop once more so that a second warning would be recorded; the matcher below
    // accepts exactly one.
    mainLoop.runUntilIdle();
    EXPECT_THAT(log.messages(), ElementsAre(noSourceWarning));
    EXPECT_TRUE(state.current().isInFront());
}

// Where the session bus could start a screen saver that is not running, asking for its state does
// not start it: the bus would run it and the start would wait for it.
TEST(DesktopSessionStateAbsent, AScreenSaverThatIsNotRunningIsNotStartedToBeAsked) {
    const testing::TemporaryFolder data;
    // The service's command is to touch this file, so the file exists only if the bus started the
    // service.
    const std::filesystem::path started = data / "started";
    // A session bus looks for service files in dbus-1/services below XDG_DATA_HOME, which the bus
    // made below is given as this folder.
    std::filesystem::create_directories(data / "dbus-1" / "services");
    std::ofstream(data / "dbus-1" / "services" / "org.freedesktop.ScreenSaver.service")
        << "[D-BUS Service]\nName=org.freedesktop.ScreenSaver\nExec=/usr/bin/touch " << started.string()
        << "\n";
    test::PrivateBus sessionBus(
        std::vector<std::string>{"PATH=/usr/bin:/bin", "XDG_DATA_HOME=" + data.path().string()});
    ManualExecutor mainLoop;
    // Made before the state, so that a warning logged during its construction would be recorded
    // too.
    const DesktopLog log;

    // With no system bus to reach, logind cannot answer and only the screen saver is left to ask.
    const DesktopSessionState state(mainLoop, busesAt("unix:path=/nonexistent/system", sessionBus.address()));

    // Every question answered, by no source.
    ASSERT_TRUE(eventually([&] { return !log.messages().empty(); }, [&] { mainLoop.runUntilIdle(); }));
    EXPECT_TRUE(state.current().isInFront());
    // Checked after the warning, which comes once the questions are settled; any earlier, the file
    // could be absent just because nothing had been asked yet.
    EXPECT_FALSE(std::filesystem::exists(started));
}

} // namespace
} // namespace kestrune
