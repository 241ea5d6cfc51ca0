/*
 * Checks when a KeyLightScheduler recomputes its plan, which wake it arms next and whether it
 * tells its host. A resync or a firing asks the host for the current plan and the next change,
 * raises the revision and arms a timer one second after that change. The host is told when a
 * firing or a resume finds a different plan, unless the firing comes more than a minute late.
 * Sleep, pause, stop, scheduling off and a lost host leave no wake that fires.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/VeskRules/KeyLightPlans.hpp"
#include "VeskRuntime/KeyLights/KeyLightScheduler.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Time = KeyLightScheduler::Time;

// Colours that change at given instants: the plan lights as many keys as edges have passed.
class FakeScheduleHost final : public KeyLightScheduleHost {
public:
    bool schedulingOn = true;
    std::vector<Time> edges;
    bool plansChange = true;
    int changesTold = 0;
    // A next change that is already due, answered once.
    mutable std::optional<Time> answerOnce;

    bool isSchedulingOn() const override { return schedulingOn; }
    KeyLightPlan currentLightsPlan(Time at) const override {
        if (!plansChange) {
            return planOf(1);
        }
        // An edge counts from its own instant on, while nextLightsChange() looks strictly after
        // the given time. At an edge the host therefore gives the new plan together with the edge
        // that follows.
        return planOf(static_cast<int>(std::ranges::count_if(edges, [at](Time edge) { return edge <= at; })));
    }
    std::optional<Time> nextLightsChange(Time after) const override {
        if (answerOnce) {
            return std::exchange(answerOnce, std::nullopt);
        }
        // Takes the first match in list order, so a test must give its edges in ascending order.
        const auto next = std::ranges::find_if(edges, [after](Time edge) { return edge > after; });
        return next == edges.end() ? std::nullopt : std::optional(*next);
    }
    void lightsScheduleDidChange() override { ++changesTold; }
};

class KeyLightSchedulerTests : public ::testing::Test {
protected:
    KeyLightSchedulerTests() { scheduler.setHost(&host); }

    // Reads the clock on each call, so the result moves as the loop advances. Expectations after
    // an advance therefore refer to host.edges, not to start().
    Time start() const { return clock.now(); }

    ManualExecutor loop{ContinuousClock::time_point{},
                        std::chrono::sys_days{std::chrono::year{2026} / 6 / 1}};
    SystemKeyColorFollowClock clock{loop, loop.clock()};
    FakeScheduleHost host;
    KeyLightScheduler scheduler{clock};
};

TEST_F(KeyLightSchedulerTests, WakesOneSecondAfterEachChangeAndTellsTheHostWhenThePlanChanged) {
    host.edges = {start() + 2h, start() + 5h};
    scheduler.resync();
    EXPECT_EQ(scheduler.revision().value(), 1);
    EXPECT_EQ(scheduler.lastPlan(), planOf(0));
    EXPECT_EQ(scheduler.nextWake().value(), start() + 2h + 1s);

    loop.advance(2h);
    EXPECT_EQ(host.changesTold, 0);
    loop.advance(1s);
    EXPECT_EQ(host.changesTold, 1);
    EXPECT_EQ(scheduler.lastPlan(), planOf(1));
    EXPECT_EQ(scheduler.revision().value(), 2);
    EXPECT_EQ(scheduler.nextWake().value(), host.edges[1] + 1s);

    // The loop stands at 2h + 1s, so three more hours end exactly on the second wake, 5h + 1s.
    loop.advance(3h);
    EXPECT_EQ(host.changesTold, 2);
    EXPECT_EQ(scheduler.nextWake().value(), std::nullopt) << "nothing follows";
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST_F(KeyLightSchedulerTests, WakeUpWithAnUnchangedPlanOnlyCountsAndRearms) {
    host.plansChange = false;
    host.edges = {start() + 10min, start() + 20min};
    scheduler.resync();
    loop.advance(10min + 1s);
    EXPECT_EQ(scheduler.revision().value(), 2);
    EXPECT_EQ(host.changesTold, 0);
    EXPECT_EQ(scheduler.nextWake().value(), host.edges[1] + 1s);
}

TEST_F(KeyLightSchedulerTests, ChangeAlreadyDueFiresAtOnceAndTwoResyncsLeaveOneTimer) {
    host.edges = {start() + 1h};
    host.answerOnce = start() - 5s;
    scheduler.resync();
    // The due change lies 5 s back and the wake comes one second after it, hence 4 s in the past.
    // Running the loop fires it without moving time, and the host then answers from edges again.
    EXPECT_EQ(scheduler.nextWake().value(), start() - 4s);
    loop.runUntilIdle();
    EXPECT_EQ(scheduler.revision().value(), 2) << "fired without waiting";
    EXPECT_EQ(scheduler.nextWake().value(), start() + 1h + 1s);

    scheduler.resync();
    scheduler.resync();
    EXPECT_EQ(scheduler.revision().value(), 4);
    // Revision 4 plus one firing gives 5; a timer left over from the first of the two resyncs
    // would make it 6.
    loop.advance(1h + 1s);
    EXPECT_EQ(scheduler.revision().value(), 5) << "one firing, for the second resync";
    EXPECT_EQ(host.changesTold, 1);
}

TEST_F(KeyLightSchedulerTests, WakeUpMoreThanAMinuteLateRecomputesButWritesNothing) {
    struct Case {
        std::chrono::seconds late;
        int changesTold;
    };
    // The timer runs out at its usual moment, but the calendar then reads 60 s or 61 s past the
    // wake. Exactly a minute still tells the host and one second more does not, though the plan
    // and the next wake are brought up to date both times.
    for (const auto& [late, told] : {Case{60s, 1}, Case{61s, 0}}) {
        FakeScheduleHost lateHost;
        KeyLightScheduler lateScheduler(clock);
        lateScheduler.setHost(&lateHost);
        lateHost.edges = {start() + 30min, start() + 3h};
        lateScheduler.resync();
        // The loop was held up (a suspend no one was told about): the calendar runs ahead of the timer.
        loop.setWallNow(loop.clock().wallNow() + late);
        loop.advance(30min + 1s);
        EXPECT_EQ(lateHost.changesTold, told) << late.count();
        EXPECT_EQ(lateScheduler.revision().value(), 2) << late.count();
        EXPECT_EQ(lateScheduler.lastPlan(), planOf(1)) << late.count();
        EXPECT_EQ(lateScheduler.nextWake().value(), lateHost.edges[1] + 1s) << late.count();
        // Puts the calendar back in step with the timer, as the two cases share one loop.
        loop.setWallNow(loop.clock().wallNow() - late);
    }
}

TEST_F(KeyLightSchedulerTests, SchedulingOffRecomputesButArmsNothing) {
    host.schedulingOn = false;
    host.edges = {start() + 1min};
    scheduler.resync();
    EXPECT_EQ(scheduler.revision().value(), 1);
    EXPECT_EQ(scheduler.nextWake().value(), std::nullopt);
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST_F(KeyLightSchedulerTests, NothingFiresOverASystemSleepAndWakingRecomputesAndRearms) {
    host.edges = {start() + 1h, start() + 2h};
    scheduler.resync();
    scheduler.systemWillSleep();
    EXPECT_EQ(scheduler.nextWake().value(), std::nullopt);
    scheduler.configurationDidChange();
    EXPECT_EQ(scheduler.revision().value(), 2) << "asleep, it still recomputes";
    EXPECT_EQ(scheduler.nextWake().value(), std::nullopt);
    loop.advance(90min);
    EXPECT_EQ(host.changesTold, 0);

    // Waking takes up planOf(1) at 1h 30min without telling the host. The single telling counted
    // below comes from the second edge, whose wake at 2h + 1s falls within the 31 minutes.
    scheduler.systemDidWake();
    EXPECT_EQ(scheduler.revision().value(), 3);
    EXPECT_EQ(scheduler.lastPlan(), planOf(1));
    EXPECT_EQ(scheduler.nextWake().value(), host.edges[1] + 1s);
    loop.advance(31min);
    EXPECT_EQ(host.changesTold, 1);
}

TEST_F(KeyLightSchedulerTests, PausedNothingFiresAndResumingTellsTheHostOnlyOfAChangeItMissed) {
    host.edges = {start() + 1h, start() + 2h};
    scheduler.resync();
    scheduler.pause();
    EXPECT_EQ(scheduler.nextWake().value(), std::nullopt);
    loop.advance(90min);
    EXPECT_EQ(host.changesTold, 0) << "nothing new is lit while paused";
    // Sleeping and waking while paused does not rearm.
    scheduler.systemWillSleep();
    scheduler.systemDidWake();
    EXPECT_EQ(scheduler.nextWake().value(), std::nullopt);

    // Unlike waking from sleep, resuming tells the host when the plan differs from the one held
    // before the pause.
    scheduler.resume();
    EXPECT_EQ(host.changesTold, 1) << "the band that began meanwhile is caught up at once";
    EXPECT_EQ(scheduler.lastPlan(), planOf(1));
    EXPECT_EQ(scheduler.nextWake().value(), host.edges[1] + 1s);

    // Paused and resumed with no change in between: nothing to tell.
    scheduler.pause();
    loop.advance(10min);
    scheduler.resume();
    scheduler.resume();
    EXPECT_EQ(host.changesTold, 1);
    // 90 + 10 + 21 minutes make 2h 1min, just past the wake for the second edge at 2h + 1s.
    loop.advance(21min);
    EXPECT_EQ(host.changesTold, 2);
}

TEST_F(KeyLightSchedulerTests, AfterStopOrWithoutAHostNothingRecomputesArmsOrFires) {
    host.edges = {start() + 1min};
    scheduler.resync();
    scheduler.stop();
    for (auto call : {&KeyLightScheduler::resync, &KeyLightScheduler::systemDidWake,
                      &KeyLightScheduler::timeBaseDidChange, &KeyLightScheduler::frontmostAppDidChange}) {
        (scheduler.*call)();
    }
    loop.advance(1h);
    EXPECT_EQ(scheduler.revision().value(), 1);
    EXPECT_EQ(host.changesTold, 0);

    KeyLightScheduler hostless(clock);
    hostless.setHost(&host);
    // start() has moved on with the hour advanced above, so the edge is set again to lie ahead.
    host.edges = {start() + 1min};
    hostless.resync();
    // The host is taken away while a wake is armed for 1min + 1s. Passing that moment changes
    // nothing, and the resync after it leaves the revision alone, having no host to ask.
    hostless.setHost(nullptr);
    loop.advance(2min);
    hostless.resync();
    EXPECT_EQ(hostless.revision().value(), 1);
    EXPECT_EQ(host.changesTold, 0);
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST_F(KeyLightSchedulerTests, PendingTimerDoesNothingOnceTheSchedulerIsGone) {
    host.edges = {start() + 1min};
    {
        KeyLightScheduler shortLived(clock);
        shortLived.setHost(&host);
        shortLived.resync();
    }
    // The wake was due at 1min + 1s; going past it must not reach the destroyed scheduler.
    loop.advance(2min);
    EXPECT_EQ(host.changesTold, 0);
}

} // namespace
} // namespace kestrune
