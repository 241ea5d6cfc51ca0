#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/SystemEvents/SystemSleepEvents.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using testing::eventually;
using ::testing::IsEmpty;

constexpr const char* managerPath = "/org/freedesktop/login1";
constexpr const char* manager = "org.freedesktop.login1.Manager";
constexpr const char* managerInterface = R"xml(<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="Inhibit">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="h" direction="out"/>
    </method>
    <signal name="PrepareForSleep"><arg type="b"/></signal>
  </interface>
</node>)xml";

// A session bus of the test's own stands in for the system bus.
class LogindSleep : public ::testing::Test {
protected:
    // Each entry joins the transition with the state of the newest descriptor at the moment the
    // handler runs, for example "willSleep locked". The index is the count less one, so a
    // descriptor must have been handed out by then.
    void listen() {
        events.setHandler([this](SleepTransition transition) {
            seen.push_back(
                std::string(rawValue(transition)) +
                (logind.descriptorReleased(logind.descriptorsHandedOut() - 1) ? " unlocked" : " locked"));
        });
    }
    // The loop has to run while waiting, since the lock is taken up by work on it.
    bool lockTaken() {
        return eventually([&] { return events.holdsDelayLock(); }, [&] { mainLoop.runUntilIdle(); });
    }
    // Waits for at least this many entries; a test that must rule out extra ones checks the size
    // itself.
    bool delivered(std::size_t count) {
        return eventually([&] { return seen.size() >= count; }, [&] { mainLoop.runUntilIdle(); });
    }

    // Declared first because the service and the events object connect to its address, and so
    // destroyed last, after both of them.
    test::PrivateBus bus;
    test::StandInService logind{bus.address(),
                                "org.freedesktop.login1",
                                {{managerPath, managerInterface}},
                                {{"org.freedesktop.login1.Manager.Inhibit", "(handle 0,)"}}};
    ManualExecutor mainLoop;
    LogindSleepEvents events{mainLoop, test::connectionTo(bus.address())};
    std::vector<std::string> seen;
};

TEST_F(LogindSleep, SleepWaitsForTheHandlerAndWakingTakesTheLockAgain) {
    listen();
    // The lock has to be in place before the signal, or there would be nothing for going to sleep
    // to release.
    ASSERT_TRUE(lockTaken());
    EXPECT_THAT(
        logind.calls(),
        ElementsAre("/org/freedesktop/login1 org.freedesktop.login1.Manager.Inhibit ('sleep', 'Kestrune', "
                    "'Releasing held keys before sleep', 'delay')"));

    logind.emitSignal(managerPath, manager, "PrepareForSleep", "(true,)");
    ASSERT_TRUE(delivered(1));
    EXPECT_FALSE(events.holdsDelayLock());
    // The other end of the descriptor may notice the close a little later, hence the wait here and
    // not a plain check.
    EXPECT_TRUE(eventually([&] { return logind.descriptorReleased(0); })) << "sleep would wait for ever";

    logind.emitSignal(managerPath, manager, "PrepareForSleep", "(false,)");
    ASSERT_TRUE(delivered(2));
    EXPECT_TRUE(lockTaken());
    // One descriptor from the start and one from waking.
    EXPECT_EQ(logind.descriptorsHandedOut(), 2u);
    // The handler ran while the lock was held; on waking the new lock is asked for first.
    EXPECT_EQ(seen.front(), "willSleep locked");
}

TEST_F(LogindSleep, SignalsFromAnyoneButLogindChangeNothing) {
    listen();
    test::StandInService impostor(bus.address(), "org.example.Impostor", {{managerPath, managerInterface}});
    impostor.emitSignal(managerPath, manager, "PrepareForSleep", "(true,)");
    // Sent after the impostor's signal and with the opposite value, so the single entry that
    // arrives shows which sender was heard: "didWake" can come just from this one.
    logind.emitSignal(managerPath, manager, "PrepareForSleep", "(false,)");
    ASSERT_TRUE(delivered(1));
    mainLoop.runUntilIdle();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen.front().starts_with("didWake"));
    EXPECT_TRUE(lockTaken());
}

TEST(LogindSleepSlow, ALockThatLogindGivesLateIsTakenUpWhenItComesWithoutTheLoopWaiting) {
    test::PrivateBus bus;
    test::StandInService logind{bus.address(),
                                "org.freedesktop.login1",
                                {{managerPath, managerInterface}},
                                {{"org.freedesktop.login1.Manager.Inhibit", "(handle 0,)"}}};
    // Must come before the events object is made, because its constructor sends the Inhibit
    // request.
    logind.holdReplies("org.freedesktop.login1.Manager.Inhibit");
    ManualExecutor mainLoop;
    LogindSleepEvents events(mainLoop, test::connectionTo(bus.address()));
    // The main loop is not run here, so the request has to leave without its help.
    ASSERT_TRUE(eventually([&] { return logind.calls().size() == 1; }));
    EXPECT_FALSE(events.holdsDelayLock());

    // Constructed while logind still holds its answer: the loop takes the lock up when it comes.
    logind.releaseHeldReplies();
    EXPECT_TRUE(eventually([&] { return events.holdsDelayLock(); }, [&] { mainLoop.runUntilIdle(); }));
}

TEST(LogindSleepAbsent, WithoutLogindNothingEverArrives) {
    test::PrivateBus bus;
    ManualExecutor mainLoop;
    LogindSleepEvents events(mainLoop, test::connectionTo(bus.address()));
    std::vector<SleepTransition> seen;
    events.setHandler([&](SleepTransition transition) { seen.push_back(transition); });
    EXPECT_FALSE(events.holdsDelayLock());
    // Runs anything the constructor may have queued, so that an empty list is not merely the
    // result of an idle loop.
    mainLoop.runUntilIdle();
    EXPECT_THAT(seen, IsEmpty());

    // Nor without a bus at all.
    LogindSleepEvents unreachable(mainLoop, test::connectionTo("unix:path=/nonexistent/bus"));
    EXPECT_FALSE(unreachable.holdsDelayLock());
}

} // namespace
} // namespace kestrune
