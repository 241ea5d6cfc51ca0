/*
 * Runs KeyColorFollower and its KeyColorWriteScheduler against a fake host, mostly on a clock
 * moved by hand. A trigger, such as an app switch, a schedule change, following turned on or a
 * resume, starts an attempt. The attempt waits out typing and other writes for up to ten seconds,
 * then reads the host's context and either ends without writing or hands the plan to the host. The
 * host's answer becomes the follower's state and decides what is recorded and what counts towards
 * the hourly share. The last test checks the live clock on a real loop instead.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Support/Eventually.hpp"
#include "Support/VeskRules/KeyLightPlans.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollower.hpp"

#include <atomic>
#include <deque>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using State = KeyColorFollowState;

// Compared as a whole string, so it has to match the follower's message character for character.
constexpr std::string_view limitSentence =
    "Limite de gravações por hora: as cores deste app ficam para a próxima troca.";

// The host's side, as plain fields; key-colour writes answer when the test says so.
class FakeFollowHost final : public KeyColorFollowHost, public PaintedColorWriteHost {
public:
    // Ready to write by default: following is on, the keyboard can be reached and app switches
    // count. The name stays "Mail" whatever app a test reports, because states take their name
    // from this context and not from the reported app.
    KeyColorFollowContext context{true, true, "Mail", planOf(3), true};
    std::optional<Time> lastInput;
    bool storeWriting = false;
    std::optional<KeyLightPlan> lastApplied;
    std::vector<KeyLightPlan> recorded;
    // Writes still waiting for an answer, oldest first. The list named written keeps each plan
    // ever asked for and never shrinks, so tests count there.
    std::deque<std::pair<KeyLightPlan, std::move_only_function<void(KeyLightApplyResult)>>> writes;
    std::vector<KeyLightPlan> written;

    // Needs at least one waiting write. The entry is taken out before its callback runs, so a
    // write started from inside the callback joins a list that no longer holds the answered one.
    void answer(KeyLightApplyResult result) {
        auto write = std::move(writes.front());
        writes.pop_front();
        write.second(std::move(result));
    }

    KeyColorFollowContext followContext() const override { return context; }
    std::optional<Time> keyboardLastInputAt() const override { return lastInput; }
    bool isWritingKeyColors() const override { return storeWriting; }
    // Painted colours play no part here: the callback is dropped without being called, and none
    // are ever reported as pending.
    void writePaintedColors(std::move_only_function<void()>) override {}
    bool paintedColorsArePending() const override { return false; }
    std::optional<KeyLightPlan> lastAppliedPlan() const override { return lastApplied; }
    // Recording also updates lastApplied, so the next attempt sees this plan as already on the
    // keyboard.
    void recordAppliedPlan(const KeyLightPlan& plan) override {
        recorded.push_back(plan);
        lastApplied = plan;
    }
    void writeKeyColors(const KeyLightPlan& plan,
                        std::move_only_function<void(KeyLightApplyResult)> done) override {
        written.push_back(plan);
        writes.emplace_back(plan, std::move(done));
    }
};

AppReference app(std::string bundleID) {
    return {bundleID, bundleID + " app"};
}

class KeyColorFollowerTests : public ::testing::Test {
protected:
    // Following is marked as already on, so a configuration change is not taken for switching it
    // on. The baseline is "mail", so only a different app, or none, counts as a switch.
    KeyColorFollowerTests() {
        writes.setHost(&host);
        follower.setHost(&host);
        follower.setWasOn(true);
        follower.establishBaseline(app("mail"));
        // Typed on long ago: the keyboard is quiet.
        host.lastInput = clock.now() - 1h;
    }

    // Every state the follower takes, in order.
    std::vector<State> heard;
    // Starts at a fixed calendar day. The clock, the scheduler and the follower below are each
    // built from members above them, so the order of declaration matters.
    ManualExecutor loop{ContinuousClock::time_point{},
                        std::chrono::sys_days{std::chrono::year{2026} / 3 / 2}};
    SystemKeyColorFollowClock clock{loop, loop.clock()};
    FakeFollowHost host;
    KeyColorWriteScheduler writes{clock};
    KeyColorFollower follower{clock, writes};
    // Declared last, so it stops listening before the follower and the heard list are destroyed.
    // The state at the time of subscribing is not reported: heard starts empty.
    Subscription listening = follower.state().observe([this](const State& state) { heard.push_back(state); });
};

TEST_F(KeyColorFollowerTests, FirstReportIsOnlyTheBaselineAndTheSameAppAgainIsNoChange) {
    // This follower was given no baseline, so its first report sets one and 5 s later it is still
    // off.
    KeyColorFollower fresh(clock, writes);
    fresh.setHost(&host);
    fresh.frontmostAppDidChange(app("safari"));
    loop.advance(5s);
    EXPECT_EQ(fresh.state().value(), State::off());

    follower.frontmostAppDidChange(app("mail"));
    loop.advance(5s);
    EXPECT_TRUE(host.written.empty());
    EXPECT_TRUE(heard.empty());

    // No app in front counts as a change, and so does coming back from it.
    follower.frontmostAppDidChange(std::nullopt);
    // The switch is written after the 2 s of settling.
    loop.advance(2s);
    ASSERT_EQ(host.written.size(), 1u);
    host.answer(KeyLightApplyResult::Applied{3});
    // None after none is no change; it is the return to "mail" that starts the new wait.
    follower.frontmostAppDidChange(std::nullopt);
    follower.frontmostAppDidChange(app("mail"));
    EXPECT_EQ(follower.state().value(), State::waiting("Mail"));
}

TEST_F(KeyColorFollowerTests, SwitchingAppsWritesOnce2sAfterTheLastSwitchWithTheColoursThenInForce) {
    // Each switch comes 1 s after the last and restarts the 2 s wait, so none is written. When the
    // loop ends, 1 s has passed since "e".
    for (const char* bundleID : {"a", "b", "c", "d", "e"}) {
        follower.frontmostAppDidChange(app(bundleID));
        loop.advance(1s);
    }
    EXPECT_TRUE(host.written.empty());
    EXPECT_EQ(follower.state().value(), State::waiting("Mail"));
    // Changed after the last switch, to show that plan and name are read when the write starts and
    // not when the switch is reported.
    host.context.plan = planOf(4);
    host.context.appName = "e app";
    loop.advance(999ms);
    EXPECT_TRUE(host.written.empty());
    // 1 s + 999 ms + 1 ms makes exactly 2 s since the last switch.
    loop.advance(1ms);
    ASSERT_EQ(host.written, std::vector{planOf(4)});
    EXPECT_EQ(follower.state().value(), State::applying("e app"));
    host.answer(KeyLightApplyResult::Applied{4});
    EXPECT_EQ(follower.state().value(), State::applied("e app"));
    EXPECT_EQ(host.recorded, std::vector{planOf(4)});
    // Five switches leave a single waiting entry, since setting an equal state again is not
    // reported.
    EXPECT_EQ(heard,
              (std::vector{State::waiting("Mail"), State::applying("e app"), State::applied("e app")}));
}

TEST_F(KeyColorFollowerTests, WithOnlyTimeBandsAppSwitchesWaitButScheduleChangesWriteAtOnce) {
    host.context.reactsToAppChange = false;
    follower.frontmostAppDidChange(app("safari"));
    loop.advance(5s);
    EXPECT_TRUE(host.written.empty());
    EXPECT_EQ(follower.state().value(), State::off());

    // A schedule change has no settling time, so running the loop without advancing it is enough.
    follower.scheduleDidChange();
    loop.runUntilIdle();
    EXPECT_EQ(host.written.size(), 1u);

    host.context.isOn = false;
    follower.scheduleDidChange();
    // The first write was never answered, so its state remains; the trigger that came while off
    // did not touch it.
    EXPECT_EQ(follower.state().value(), State::applying("Mail")) << "nothing scheduled while off";
}

TEST_F(KeyColorFollowerTests, ConfigurationChangesMatterOnlyWhenFollowingTurnsOnOrOff) {
    follower.configurationDidChange();
    loop.runUntilIdle();
    EXPECT_TRUE(host.written.empty()) << "following stays on";

    follower.frontmostAppDidChange(app("safari"));
    host.context.isOn = false;
    // Turning off takes effect at once, without running the loop, and cancels the settling
    // attempt.
    follower.configurationDidChange();
    EXPECT_EQ(follower.state().value(), State::off());
    loop.advance(5s);
    EXPECT_TRUE(host.written.empty()) << "the pending attempt was dropped";

    host.context.isOn = true;
    // Turning on writes straight away, with no settling wait.
    follower.configurationDidChange();
    loop.runUntilIdle();
    EXPECT_EQ(host.written.size(), 1u);
}

TEST_F(KeyColorFollowerTests, PausedNothingIsWrittenAndResumingCatchesUpOnceWithTheColoursThenInForce) {
    // An attempt pending when it pauses is dropped, and so are the triggers while paused.
    follower.frontmostAppDidChange(app("safari"));
    follower.pause();
    follower.scheduleDidChange();
    follower.frontmostAppDidChange(app("notes"));
    loop.advance(1min);
    EXPECT_TRUE(host.written.empty());

    host.context.plan = planOf(5);
    // The dropped attempt and the two triggers during the pause collapse into one write, with the
    // plan in force now and not the one at the time of the pause.
    follower.resume();
    loop.runUntilIdle();
    EXPECT_EQ(host.written, std::vector{planOf(5)});
    host.answer(KeyLightApplyResult::Applied{5});

    // Nothing dropped or wanted while paused: resuming writes nothing.
    follower.pause();
    loop.advance(1min);
    follower.resume();
    loop.runUntilIdle();
    EXPECT_EQ(host.written.size(), 1u);

    // Wanted while paused, but following was switched off meanwhile.
    follower.pause();
    follower.scheduleDidChange();
    host.context.isOn = false;
    // Resuming checks the context again, so a wish noted during the pause does not outlive
    // following being switched off.
    follower.resume();
    loop.runUntilIdle();
    EXPECT_EQ(host.written.size(), 1u);
}

TEST_F(KeyColorFollowerTests, PassesThatEndWithoutWriting) {
    struct Case {
        const char* name;
        KeyColorFollowContext context;
        std::optional<KeyLightPlan> lastApplied;
        State expected;
    };
    const Case cases[] = {
        {"off", {false, true, "Mail", planOf(3), true}, std::nullopt, State::off()},
        {"no way to the keyboard", {true, false, "Mail", planOf(3), true}, std::nullopt, State::notReady()},
        {"lights nothing, keeps the rest",
         {true, true, "Mail", planOf(0), true},
         std::nullopt,
         State::following("Mail")},
        {"already on the keyboard", {true, true, "Mail", planOf(3), true}, planOf(3), State::applied("Mail")},
    };
    for (const auto& [name, context, lastApplied, expected] : cases) {
        host.context = context;
        host.lastApplied = lastApplied;
        follower.scheduleDidChange();
        follower.configurationDidChange(); // turning off from a pending attempt says off too
        // The "off" case leaves following marked as off. Without this, the next case would count
        // as switching on and start from a different trigger.
        follower.setWasOn(true);
        loop.runUntilIdle();
        EXPECT_EQ(follower.state().value(), expected) << name;
        EXPECT_TRUE(host.written.empty()) << name;
    }
    // No colours, but the other keys go dark: that is a write.
    host.context = {true, true, "Mail", planOf(0, OtherKeysLight::off), true};
    // The last case left planOf(3) as applied, so this plan also differs from what the keyboard is
    // said to show.
    follower.scheduleDidChange();
    loop.runUntilIdle();
    EXPECT_EQ(host.written.size(), 1u);
}

TEST_F(KeyColorFollowerTests, TypingThatNeverPausesDefersUntilTheAttemptGivesUp) {
    // Stamps a key press at the present moment, so the quiet time starts again from zero.
    const auto typeContinuously = [&] { host.lastInput = clock.now(); };
    typeContinuously();
    follower.scheduleDidChange();
    loop.runUntilIdle();
    EXPECT_EQ(follower.state().value(), State::deferredByTyping());
    // 40 steps of 250 ms make 10 s, the life of an attempt, and the quiet time never exceeds 250
    // ms.
    for (int step = 0; step < 40; ++step) {
        loop.advance(250ms);
        typeContinuously();
    }
    EXPECT_EQ(follower.state().value(), State::deferredByTyping());
    EXPECT_TRUE(host.written.empty());
    // The state still speaks of typing, but no retry is queued: a later trigger is needed for the
    // colours to be written.
    EXPECT_EQ(loop.pendingCount(), 0u) << "the attempt ended";
}

TEST_F(KeyColorFollowerTests, TypingPauseOf1500msLetsTheWriteThrough) {
    host.lastInput = clock.now() + 200ms; // stamped ahead of our clock: still typing
    follower.scheduleDidChange();
    loop.runUntilIdle();
    EXPECT_EQ(follower.state().value(), State::deferredByTyping());
    // The last key is stamped at 0.2 s, so at 1.5 s only 1.3 s are quiet. At 2 s it is 1.8 s, past
    // the 1.5 s needed.
    loop.advance(1500ms);
    EXPECT_TRUE(host.written.empty()) << "1.3 s after the last key";
    loop.advance(500ms);
    EXPECT_EQ(host.written.size(), 1u);
}

TEST_F(KeyColorFollowerTests, AnotherWriteThatOutlastsTheAttemptLeavesTheColoursForTheNextOccasion) {
    host.storeWriting = true;
    follower.scheduleDidChange();
    loop.runUntilIdle();
    EXPECT_EQ(follower.state().value(), State::waiting("Mail"));
    // Just short of the 10 s limit the attempt still waits; the next 500 ms reach it, and the
    // state falls back to following.
    loop.advance(9500ms);
    EXPECT_EQ(follower.state().value(), State::waiting("Mail"));
    loop.advance(500ms);
    EXPECT_EQ(follower.state().value(), State::following("Mail"));
    // The other write is still running, and the attempt that gave up does not come back by itself.
    loop.advance(2s);
    EXPECT_TRUE(host.written.empty());

    // Its own write running holds a newer attempt back the same way, until it ends.
    host.storeWriting = false;
    follower.scheduleDidChange();
    loop.runUntilIdle();
    host.context.plan = planOf(6);
    // The first write is still unanswered, so this attempt waits. Once the answer arrives, its
    // next look 500 ms later writes planOf(6).
    follower.scheduleDidChange();
    loop.advance(1s);
    EXPECT_EQ(host.written.size(), 1u);
    host.answer(KeyLightApplyResult::Applied{3});
    loop.advance(500ms);
    EXPECT_EQ(host.written, (std::vector{planOf(3), planOf(6)}));
}

// With a share of one write: after each answer, the same plan again with the host saying it is on the
// keyboard (written only when the answer left the proof distrusted and the share free), then new
// colours (written only when the answer did not count towards the share).
TEST_F(KeyColorFollowerTests, WriteAnswersBecomeStatesAndBookkeeping) {
    const State overShare = State::limited(std::string(limitSentence));
    struct Case {
        KeyLightApplyResult result;
        State state;
        bool recorded;
        std::optional<State> samePlanAgain; // none: written again
        std::optional<State> newColours;    // none: written
    };
    // Applied and Failed use up the share of one, so new colours are refused after either. Limited
    // and Failed leave it in doubt what the keyboard shows, so the same plan is tried again: after
    // Limited it is written, after Failed the used share stops it. Unsupported and Unavailable do
    // neither, so the same plan counts as applied and new colours are written.
    const Case cases[] = {
        {KeyLightApplyResult::Applied{3}, State::applied("Mail"), true, State::applied("Mail"), overShare},
        {KeyLightApplyResult::Limited{"Limite do teclado."}, State::limited("Limite do teclado."), false,
         std::nullopt, std::nullopt},
        {KeyLightApplyResult::Failed{"Falhou."}, State::failed("Falhou."), false, overShare, overShare},
        {KeyLightApplyResult::Unsupported{}, State::notReady(), false, State::applied("Mail"), std::nullopt},
        {KeyLightApplyResult::Unavailable{}, State::asleep(), false, State::applied("Mail"), std::nullopt},
    };
    for (const auto& [result, state, recorded, samePlanAgain, newColours] : cases) {
        const std::string name(rawValue(result.kind()));
        FakeFollowHost fresh;
        fresh.lastInput = clock.now() - 1h;
        // The second argument is the share, one write an hour. Host, scheduler and follower are
        // new for each row, so no row inherits another's count or doubt.
        KeyColorWriteScheduler oneWrite(clock, 1);
        oneWrite.setHost(&fresh);
        KeyColorFollower one(clock, oneWrite);
        one.setHost(&fresh);
        // Takes the state expected when nothing is written, or none when a write is expected. That
        // write has to be answered, because an open one would hold back the next attempt.
        const auto attempt = [&](std::optional<State> expected) {
            const std::size_t before = fresh.written.size();
            one.scheduleDidChange();
            loop.runUntilIdle();
            if (expected) {
                EXPECT_EQ(one.state().value(), *expected) << name;
                EXPECT_EQ(fresh.written.size(), before) << name;
            } else {
                EXPECT_EQ(fresh.written.size(), before + 1) << name;
                // Refused by the keyboard's budget: counts towards nothing and keeps the distrust.
                fresh.answer(KeyLightApplyResult::Limited{"x"});
            }
        };
        one.scheduleDidChange();
        loop.runUntilIdle();
        fresh.answer(result);
        EXPECT_EQ(one.state().value(), state) << name;
        EXPECT_EQ(fresh.recorded.size(), recorded ? 1u : 0u) << name;

        // Set by hand because only an Applied answer records the plan; the other rows need the
        // host to claim it too.
        fresh.lastApplied = fresh.context.plan;
        attempt(samePlanAgain);
        fresh.context.plan = planOf(7);
        attempt(newColours);
    }
}

TEST_F(KeyColorFollowerTests, OwnShareOf50WritesAnHourThenTheOldestLeavesTheWindow) {
    for (int write = 0; write < 50; ++write) {
        // Alternates between two plans, because one equal to the last applied would end without a
        // write and use no share.
        host.context.plan = planOf(write % 2 == 0 ? 2 : 3);
        follower.scheduleDidChange();
        loop.runUntilIdle();
        host.answer(KeyLightApplyResult::Applied{2});
        loop.advance(1min);
    }
    // The writes happened at minutes 0 to 49 and it is now minute 50, so all 50 are within the
    // hour.
    host.context.plan = planOf(5);
    follower.scheduleDidChange();
    loop.runUntilIdle();
    EXPECT_EQ(follower.state().value(), State::limited(std::string(limitSentence)));
    EXPECT_EQ(host.written.size(), 50u);

    // The plan already written still counts as applied with the share used up.
    host.context.plan = planOf(3);
    follower.scheduleDidChange();
    loop.runUntilIdle();
    EXPECT_EQ(follower.state().value(), State::applied("Mail"));

    loop.advance(10min); // the first write is now 3600 s old
    // At minute 60 the write of minute 0 is exactly an hour old and no longer counts, which leaves
    // 49 and room for one more.
    host.context.plan = planOf(5);
    follower.scheduleDidChange();
    loop.runUntilIdle();
    EXPECT_EQ(host.written.size(), 51u);
}

TEST_F(KeyColorFollowerTests, AppSwitchDuringAWriteKeepsTheBookkeepingButNotTheState) {
    follower.scheduleDidChange();
    loop.runUntilIdle();
    follower.frontmostAppDidChange(app("safari"));
    // The answer belongs to the older attempt: its plan is recorded, but the newer attempt's
    // waiting state is kept.
    host.answer(KeyLightApplyResult::Applied{3});
    EXPECT_EQ(host.recorded, std::vector{planOf(3)});
    EXPECT_EQ(follower.state().value(), State::waiting("Mail"));
    loop.advance(2s);
    EXPECT_EQ(follower.state().value(), State::applied("Mail")) << "the newer attempt finds it applied";
    EXPECT_EQ(host.written.size(), 1u);
}

TEST_F(KeyColorFollowerTests, AfterStopNothingTriggersAndARunningWriteOnlyRecords) {
    follower.scheduleDidChange();
    loop.runUntilIdle();
    // Stopping does not withdraw a write already handed to the host. Its answer is still recorded,
    // because the keyboard did change, while the state stays as it was.
    follower.stop();
    host.answer(KeyLightApplyResult::Applied{3});
    EXPECT_EQ(host.recorded.size(), 1u);
    EXPECT_EQ(follower.state().value(), State::applying("Mail"));
    host.context.plan = planOf(8);
    follower.scheduleDidChange();
    follower.frontmostAppDidChange(app("safari"));
    host.context.isOn = false;
    // Turning following off would normally set the state to off; after stopping it does not.
    follower.configurationDidChange();
    loop.advance(1min);
    EXPECT_EQ(host.written.size(), 1u);
    EXPECT_EQ(follower.state().value(), State::applying("Mail"));
}

TEST_F(KeyColorFollowerTests, AnswerAfterTheFollowerIsGoneIsIgnored) {
    {
        // Shares the scheduler with the fixture's follower and is destroyed while its write is
        // open. The host still holds the callback, which must then do nothing with the follower
        // that is gone.
        KeyColorFollower shortLived(clock, writes);
        shortLived.setHost(&host);
        shortLived.scheduleDidChange();
        loop.runUntilIdle();
    }
    host.answer(KeyLightApplyResult::Applied{3});
    EXPECT_TRUE(host.recorded.empty());
}

// The live clock on a real loop: the calendar time, and work resumed on the loop once the duration
// has passed on the continuous clock, never when cancelled first.
TEST(SystemKeyColorFollowClockTests, ReadsTheCalendarAndResumesOnTheLoopAfterTheDuration) {
    // A real executor, so the callbacks run apart from the test's own thread; that is why the
    // values they set are atomic.
    SerialExecutor loop;
    const SystemClock system;
    SystemKeyColorFollowClock clock(loop, system);
    const auto before = std::chrono::system_clock::now();
    const auto now = clock.now();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 5s);

    std::atomic<bool> cancelledRan = false;
    // Cancelled at once and due 20 ms before the other sleep, so by the time that one resumes this
    // one would have run.
    clock.sleep(20ms, [&] { cancelledRan = true; }).cancel();
    std::atomic<bool> resumedOnLoop = false;
    std::atomic<std::int64_t> waitedMs = -1;
    const auto started = ContinuousClock::now();
    clock.sleep(40ms, [&] {
        // Stored before waitedMs, the value the test polls, so it is already set once the wait
        // ends.
        resumedOnLoop = loop.isCurrent();
        waitedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(ContinuousClock::now() - started).count();
    });
    ASSERT_TRUE(testing::eventually([&] { return waitedMs >= 0; }));
    // The cast drops fractions of a millisecond, so 40 means that the full duration has passed.
    EXPECT_GE(waitedMs, 40);
    EXPECT_TRUE(resumedOnLoop);
    EXPECT_FALSE(cancelledRan);
}

} // namespace
} // namespace kestrune
