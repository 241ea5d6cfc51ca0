// The lighting controller's block writes, knob steps, budget, failures, reads and channel reopening,
// on virtual time over scripted operations.

#include "LightingControllerFixture.hpp"

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using testing::Answer;
using testing::clientError;
using testing::ScriptedLightingOperations;
using E = LightingClientError;
using CE = LightingControllerError;
using Kind = LightingControllerEventKind;
using Duration = LightingControllerClock::Duration;

const LightingFailure keyboardAway = clientError(E::KeyboardAway{});
// Unlike `keyboardAway`, this failure leaves the channel itself unusable, which is why the battery
// cache does not keep it.
const LightingFailure channelClosed = LightingTransportError(LightingTransportError::Closed{});

// Folds the edits in the order given, from an empty set of changes, using the same `merging` type
// the client receives. The result can therefore be compared directly with `carried`.
PendingLightingChanges merged(std::initializer_list<LightingChange> changes) {
    PendingLightingChanges pending;
    for (const auto& change : changes) {
        pending = pending.merging(change);
    }
    return pending;
}

class LightingControllerTest : public testing::LightingControllerFixture {};

TEST_F(LightingControllerTest, EditsArrivingTogetherShareOneWriteTwoSecondsAfterThePreviousEnded) {
    Answer<LightingWriteResult> first;
    controller->apply(LightingChange(LightEffect::breathing), into(first));
    wait(1s);
    // With no write before it, the first edit goes out at once, alone.
    EXPECT_EQ(callTimes("apply"), std::vector<Duration>{0s});
    EXPECT_EQ(first.at, 0s);

    const LightingChange brightness(Brightness::make(5).value());
    const LightingChange speed(Speed::make(2).value());
    const LightingChange color(LightColor::blue);
    Answer<LightingWriteResult> a, b, c;
    controller->apply(brightness, into(a));
    wait(50ms);
    controller->apply(speed, into(b));
    wait(50ms);
    controller->apply(color, into(c));
    // The three edits came at 1 s, 1.05 s and 1.1 s. This wait runs to 4.1 s, past the 4 s at
    // which another write would be allowed, so an edit left out of the shared write would show up
    // as a third call.
    wait(3s);

    EXPECT_EQ(callTimes("apply"), (std::vector<Duration>{0s, 2s}));
    EXPECT_EQ(carried(1), merged({brightness, speed, color}));
    EXPECT_EQ(a.at, 2s);
    EXPECT_EQ(a.result(), ScriptedLightingOperations::sentBlock());
    EXPECT_EQ(*a.value, *b.value);
    EXPECT_EQ(*a.value, *c.value);
    EXPECT_EQ(eventKinds(), (std::vector{Kind::wrote, Kind::wrote}));
    // Requests are counted by caller, not by write: four calls to `apply` led to two writes.
    EXPECT_EQ(controller->requestsReceived(), 4);
    EXPECT_FALSE(controller->isDraining());
}

TEST_F(LightingControllerTest, TheNextWriteWaitsTwoSecondsFromTheEndOfTheLastAttemptWhateverItsOutcome) {
    for (const bool firstFails : {false, true}) {
        SCOPED_TRACE(firstFails);
        // Each round gets a new controller on the slow worker, but the client and the clock carry
        // on. The recorded calls are therefore cleared and times are measured from `start`; the
        // second round begins at 2.3 s.
        make(true);
        client->calls.clear();
        if (firstFails) {
            client->applyAnswers.push_back(std::unexpected(keyboardAway));
        }
        const Duration start = now();
        Answer<LightingWriteResult> first, second;
        controller->apply(LightingChange(LightColor::red), into(first));
        executor.runUntilIdle();
        // On the slow worker a started write shows as one pending call, and it lasts for as long
        // as the test moves time on before running it.
        EXPECT_EQ(slowWorker.pendingCount(), 1u);
        // The write lasts 300 ms; the next edit arrives as it ends.
        executor.advance(300ms);
        controller->apply(LightingChange(LightColor::green), into(second));
        finishCalls();
        ASSERT_EQ(first.at, start + 300ms);
        EXPECT_EQ(first.value->has_value(), !firstFails);
        // The interval runs from the end of the write at 0.3 s, so the next is due 2.3 s after the
        // start. Counting from its beginning would already queue it at 2 s, and the check below
        // would find it.
        wait(2s - 1ns);
        EXPECT_EQ(slowWorker.pendingCount(), 0u);
        wait(1ns);
        EXPECT_EQ(slowWorker.pendingCount(), 1u);
        finishCalls();
        EXPECT_TRUE(second.value->has_value());
    }
}

TEST_F(LightingControllerTest, KnobStepsAreWrittenOnceTheKnobRestsUnlessSomebodyWaits) {
    // A step of zero leaves nothing to write, so the controller must not start draining for it.
    controller->adjustBrightness(0);
    executor.runUntilIdle();
    EXPECT_FALSE(controller->isDraining());

    for (int step = 0; step < 10; ++step) {
        controller->nextEffect();
        wait(100ms);
    }
    // The last step came at 0.9 s.
    wait(400ms - 1ns);
    EXPECT_TRUE(callTimes("apply").empty());
    wait(1ns);
    EXPECT_EQ(callTimes("apply"), std::vector<Duration>{1400ms});
    EXPECT_EQ(carried(0).effect, PendingLightingChanges::cycle(10));

    // Steps right after a write wait for the minimum interval rather than their settling.
    for (int step = 0; step < 3; ++step) {
        controller->adjustBrightness(1);
        wait(100ms);
    }
    // The steps came at 1.4 s, 1.5 s and 1.6 s, so settling alone would end at 2.1 s. The interval
    // after the write at 1.4 s lasts until 3.4 s, and the later of the two decides.
    wait(2s);
    EXPECT_EQ(callTimes("apply"), (std::vector<Duration>{1400ms, 3400ms}));
    EXPECT_EQ(carried(1).brightness, PendingLightingChanges::BrightnessIntent::steps(3));

    // A caller during a burst has its write go out at once, knob steps included.
    wait(10s - now());
    controller->nextEffect();
    wait(100ms);
    controller->nextEffect();
    wait(100ms);
    Answer<LightingWriteResult> waiting;
    controller->apply(LightingChange(Brightness::make(4).value()), into(waiting));
    wait(100ms);
    controller->nextEffect();
    wait(5s);
    // The caller at 10.2 s takes the two earlier steps along without waiting for them to settle.
    // The step at 10.3 s misses that write and waits for the interval, until 12.2 s.
    EXPECT_EQ(callTimes("apply"), (std::vector<Duration>{1400ms, 3400ms, 10200ms, 12200ms}));
    EXPECT_EQ(carried(2).effect, PendingLightingChanges::cycle(2));
    EXPECT_EQ(carried(2).brightness,
              PendingLightingChanges::BrightnessIntent::set(Brightness::make(4).value()));
    EXPECT_EQ(waiting.at, 10200ms);
    // Knob steps have no caller and are not counted as requests; only the single `apply` is.
    EXPECT_EQ(controller->requestsReceived(), 1);
}

TEST_F(LightingControllerTest, TheSixtyFirstWriteOfAnHourIsRefusedAtOnceAndWrittenWhenTheOldestLeaves) {
    writeTimes(60);
    // The clock goes to 3505 s so that 95 s of the hour remain, a wait that is not a whole number
    // of minutes; the message gives it as 2 min.
    wait(3505s - now());
    Answer<LightingWriteResult> refused;
    controller->apply(LightingChange(LightColor::cyan), into(refused));
    executor.runUntilIdle();
    ASSERT_TRUE(refused.arrived());
    EXPECT_EQ(refused.error(), LightingFailure(CE(CE::WriteLimited{95s})));
    EXPECT_TRUE(LightingFailureText::text(refused.error(), AppLanguage::portuguese)
                    .ends_with("será gravada em cerca de 2 min."));

    // The first of the sixty started at 0 s and leaves the window at 3600 s.
    wait(95s - 1ns);
    EXPECT_EQ(callTimes("apply").size(), 60u);
    wait(1ns);
    EXPECT_EQ(callTimes("apply").back(), 3600s);
    EXPECT_EQ(carried(60).color, LightColor::cyan);
    const auto kinds = eventKinds();
    EXPECT_EQ(std::ranges::count(kinds, Kind::limited), 1);
    EXPECT_EQ(kinds.back(), Kind::wrote);
    // Events 0 to 59 are the sixty writes, so the refusal sits at index 60 and the late write
    // follows it.
    EXPECT_EQ(events.at(60), LightingControllerEvent(LightingControllerEvent::Limited{95s}));
}

TEST_F(LightingControllerTest, WhenTheBudgetIsSpentAsTheWriteComesDueItsCallersHearSoAndTheEditWaits) {
    make(true);
    writeTimes(59);
    Answer<LightingWriteResult> sixtieth, next;
    controller->apply(LightingChange(LightColor::red), into(sixtieth));
    executor.runUntilIdle();
    // While the sixtieth write runs, the budget still has room for the next caller.
    controller->apply(LightingChange(LightColor::blue), into(next));
    executor.runUntilIdle();
    // The budget is checked twice, on arrival and again when the write could go. The fifty-nine
    // finished writes leave room on arrival, so this caller is accepted and waits.
    EXPECT_FALSE(next.arrived());
    finishCalls();
    EXPECT_TRUE(sixtieth.value->has_value());
    // No time has passed since the sixtieth write ended at 118 s, yet the caller already has its
    // answer: it is told as soon as the budget is full, not when the interval ends at 120 s. The
    // wait it hears is 3600 - 118 = 3482 s.
    ASSERT_TRUE(next.arrived());
    EXPECT_EQ(next.error(), LightingFailure(CE(CE::WriteLimited{3600s - now()})));
    EXPECT_EQ(events.back(), LightingControllerEvent(LightingControllerEvent::Limited{3600s - now()}));

    wait(3600s - now());
    finishCalls();
    EXPECT_EQ(carried(60).color, LightColor::blue);
    EXPECT_EQ(events.back().kind(), Kind::wrote);
}

// With room for one write an hour, whether the first write counted shows in the second request.
TEST_F(LightingControllerTest, OnlyWritesThatMayHaveChangedTheFlashCountAgainstTheBudget) {
    using S = ScriptedLightingOperations;
    const WriteRecovery restored = WriteRecovery::Restored{};
    // Each row scripts the outcome of the first write and says whether it must use up the budget.
    // An empty script leaves the client's default answer, a successful write.
    const struct {
        const char* name;
        bool paints;
        std::function<void(ScriptedLightingOperations&)> script;
        bool counts;
    } cases[] = {
        {"block sent", false, [](auto&) {}, true},
        {"block unchanged", false, [](auto& c) { c.applyAnswers.push_back(S::nothingSent()); }, false},
        {"block interrupted", false,
         [&](auto& c) {
             // A write that broke off partway counts even though the recovery put the old contents
             // back.
             c.applyAnswers.push_back(std::unexpected(
                 clientError(E::WriteInterrupted{3, E::WriteFailed{3, 3, 5, true}, restored})));
         },
         true},
        {"block keyboard away", false,
         [](auto& c) { c.applyAnswers.push_back(std::unexpected(keyboardAway)); }, false},
        {"paint sent", true, [](auto&) {}, true},
        {"paint unchanged", true, [](auto& c) { c.paintAnswers.push_back(S::paintResult(false)); }, false},
        {"paint not written", true,
         [](auto& c) {
             // A failed paint may count as well. What matters is how it failed, as the row with
             // the keyboard away shows.
             c.paintAnswers.push_back(
                 std::unexpected(clientError(E::KeyColorsNotWritten{E::WriteFailed{0, 0, 5, true}, false})));
         },
         true},
        {"paint keyboard away", true,
         [](auto& c) { c.paintAnswers.push_back(std::unexpected(keyboardAway)); }, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new controller starts with an unused budget, here of a single write an hour, so the
        // rows do not affect one another.
        make(false, [](auto& setup) { setup.budget = LightingWriteBudget(2s, 1, 3600s); });
        row.script(*client);
        if (row.paints) {
            Answer<KeyPaintResult> painted;
            controller->applyKeyColors({}, OtherKeysPolicy::keep, std::nullopt, into(painted));
            // A paint needs its full second of rest before it is written, whereas a block edit
            // with a caller goes out at once and needs no time to pass.
            wait(1s);
            ASSERT_TRUE(painted.arrived());
        } else {
            Answer<LightingWriteResult> written;
            controller->apply(LightingChange(LightColor::red), into(written));
            wait(0s);
            ASSERT_TRUE(written.arrived());
        }
        // This outlasts the two second interval, so from here on only the budget can hold the
        // second write back.
        wait(2s);
        Answer<LightingWriteResult> second;
        controller->apply(LightingChange(LightColor::green), into(second));
        executor.runUntilIdle();
        // Both outcomes arrive at once, so arriving proves nothing by itself: with the budget
        // spent the answer is an error, otherwise it is the result of a write.
        EXPECT_EQ(second.arrived() && !second.value->has_value(), row.counts);
        // A refused second edit is still pending in this controller. It has to go before the next
        // row scripts the same client, or it could take an answer meant for that row.
        controller.reset();
        client->applyAnswers.clear();
        client->paintAnswers.clear();
    }
}

TEST_F(LightingControllerTest, AFailedWriteFailsEveryCallerItCarriedAndItsEditsAreDropped) {
    const LightingFailure interrupted = clientError(
        E::WriteInterrupted{3, E::WriteFailed{3, 3, 5, true}, WriteRecovery(WriteRecovery::Restored{})});
    Answer<LightingWriteResult> a, b, later;
    // Both requests are made before the executor runs, so one write carries them, one failure
    // answers both, and the observer hears of it once.
    controller->apply(LightingChange(Brightness::make(2).value()), into(a));
    controller->apply(LightingChange(LightColor::red), into(b));
    client->applyAnswers.push_back(std::unexpected(interrupted));
    wait(2s);
    EXPECT_EQ(a.error(), interrupted);
    EXPECT_EQ(b.error(), interrupted);
    EXPECT_EQ(events, std::vector<LightingControllerEvent>{LightingControllerEvent::Failed{
                          "described: " + LightingFailureText::text(interrupted, AppLanguage::portuguese)}});

    controller->apply(LightingChange(Speed::make(1).value()), into(later));
    wait(0s);
    // The failed brightness and colour must not come back with the next write, which carries the
    // speed alone. The interval has already passed, so the write needs no further wait.
    EXPECT_EQ(carried(1), merged({LightingChange(Speed::make(1).value())}));
    EXPECT_TRUE(later.value->has_value());
}

TEST_F(LightingControllerTest, FlushWritesWhatIsPendingAtOnceOrWaitsForTheClientToBeFree) {
    make(true);
    // A knob step would settle for half a second; a flush writes it straight away.
    controller->adjustBrightness(-2);
    Answer<std::optional<LightingWriteResult>> flushed;
    controller->flush(into(flushed));
    executor.runUntilIdle();
    // No time has passed, so a queued call here means the flush skipped the half second of
    // settling.
    EXPECT_EQ(slowWorker.pendingCount(), 1u);
    finishCalls();
    EXPECT_EQ(flushed.result(), ScriptedLightingOperations::sentBlock());

    // With nothing pending, a flush answers none, once the write in progress has ended.
    wait(2s);
    Answer<LightingWriteResult> running;
    Answer<std::optional<LightingWriteResult>> empty;
    controller->apply(LightingChange(LightColor::red), into(running));
    executor.runUntilIdle();
    controller->flush(into(empty));
    wait(300ms);
    // The flush has nothing to write, but the red write it found running has not ended, and it
    // must not answer before then. Both answers arrive at 2.3 s.
    EXPECT_FALSE(empty.arrived());
    finishCalls();
    ASSERT_TRUE(empty.arrived());
    EXPECT_EQ(empty.result(), std::nullopt);
    EXPECT_EQ(empty.at, running.at);
    EXPECT_EQ(callTimes("apply").size(), 2u);
    // Two flushes and one `apply` make three; the knob step is again left out.
    EXPECT_EQ(controller->requestsReceived(), 3);
}

TEST_F(LightingControllerTest, ReadsAndWritesTakeTheClientInTurn) {
    make(true);
    Answer<LightingWriteResult> written;
    Answer<LightingReadout> read;
    controller->apply(LightingChange(LightColor::red), into(written));
    executor.runUntilIdle();
    controller->readState(into(read));
    wait(200ms);
    // It takes two rounds to finish both operations. The read is handed to the worker only after
    // the write's answer is back, so the first round can run the write alone.
    finishCalls();
    EXPECT_EQ(client->names(), std::vector<std::string>{"apply"});
    EXPECT_TRUE(written.arrived());
    finishCalls();
    EXPECT_EQ(client->names(), (std::vector<std::string>{"apply", "readLighting"}));
    EXPECT_EQ(read.result().block, testing::blockWith());

    // A write that falls due during a read starts once the read has answered.
    wait(3s);
    Answer<KeyColorTable> table;
    Answer<LightingWriteResult> due;
    controller->readKeyColors(into(table));
    executor.runUntilIdle();
    controller->apply(LightingChange(LightColor::green), into(due));
    wait(100ms);
    finishCalls();
    EXPECT_TRUE(table.arrived());
    // Reads leave the minimum interval alone: the write starts as soon as the read has ended.
    EXPECT_EQ(slowWorker.pendingCount(), 1u);
    finishCalls();
    EXPECT_TRUE(due.arrived());
    EXPECT_EQ(client->names(), (std::vector<std::string>{"apply", "readLighting", "readKeyColors", "apply"}));
}

TEST_F(LightingControllerTest, BatteryReadingsAndFailuresAreAnsweredFromACacheForAMinute) {
    const LightingFailure noReply = clientError(E::NoReply{LightingCommand::readProfile});
    // One reading with its answer, without moving time on. The answer is dereferenced directly, so
    // the reading must finish within `runUntilIdle`, from the cache or from the client.
    const auto read = [this] {
        Answer<BatteryStatus> answer;
        controller->readBattery(into(answer));
        executor.runUntilIdle();
        return *answer.value;
    };
    // One entry for each time the client is really asked. A reading served from the cache uses up
    // none, so the order below depends on when the cache expires.
    client->batteryAnswers = {BatteryStatus{64, true}, std::unexpected(noReply),
                              std::unexpected(channelClosed), BatteryStatus{63, false}};
    EXPECT_EQ(read(), BatteryStatus(64, true));
    wait(60s - 1ns);
    EXPECT_EQ(read(), BatteryStatus(64, true));
    EXPECT_EQ(callTimes("readBattery").size(), 1u);

    // Exactly sixty seconds after the first reading it has expired. The client now fails, and this
    // failure is kept for a minute too: the call at 90 s gets it again without a new request.
    wait(1ns);
    EXPECT_EQ(read().error(), noReply);
    wait(30s);
    EXPECT_EQ(read().error(), noReply);
    EXPECT_EQ(callTimes("readBattery").size(), 2u);

    // A failure that leaves the channel unusable is not kept: the next call asks again.
    wait(30s);
    EXPECT_EQ(read().error(), channelClosed);
    EXPECT_EQ(read(), BatteryStatus(63, false));
    EXPECT_EQ(callTimes("readBattery").size(), 4u);
    // A failed reading is told to its caller only; the observer hears nothing.
    EXPECT_TRUE(events.empty());
}

TEST_F(LightingControllerTest, WithoutAFactoryAFailedChannelIsOnlyMarked) {
    client->readAnswers.push_back(std::unexpected(channelClosed));
    Answer<LightingReadout> failed, next;
    controller->readState(into(failed));
    wait(5s);
    EXPECT_EQ(failed.error(), channelClosed);
    // The next read goes to the same client, which answers normally and has not been retired: the
    // earlier failure does not block later use when there is nothing to replace the client with.
    controller->readState(into(next));
    executor.runUntilIdle();
    EXPECT_TRUE(next.value->has_value());
    EXPECT_EQ(client->retired, 0);
}

TEST_F(LightingControllerTest, AFactoryReplacesTheClientTwoSecondsAfterTheChannelFailed) {
    auto second = std::make_shared<ScriptedLightingOperations>(*clock);
    // The factory fails once and then hands over the second client. The list holds just enough for
    // the two calls this test causes, and it is captured by reference, so it must outlive them.
    std::deque<LightingController::Result<std::shared_ptr<const LightingOperations>>> made{
        std::unexpected(LightingFailure(LightingTransportError(LightingTransportError::PermissionDenied{}))),
        second};
    make(false, [&](auto& setup) {
        setup.makeClient = [&made] {
            auto next = made.front();
            made.pop_front();
            return next;
        };
    });
    client->applyAnswers.push_back(std::unexpected(clientError(E::TransportFailedDuringWrite{
        2, 1, LightingTransportError(LightingTransportError::SendTimedOut{})})));
    Answer<LightingWriteResult> broken;
    controller->apply(LightingChange(LightColor::red), into(broken));
    wait(1s);
    ASSERT_TRUE(broken.arrived());

    // The next use waits out the two seconds; the factory fails it and restarts the wait.
    Answer<LightingReadout> refused, read;
    controller->readState(into(refused));
    // The channel failed at 0 s, so the first attempt to reopen it falls at 2 s, one second after
    // this read was asked for.
    wait(1s - 1ns);
    EXPECT_FALSE(refused.arrived());
    wait(1ns);
    EXPECT_EQ(refused.error(),
              LightingFailure(LightingTransportError(LightingTransportError::PermissionDenied{})));
    EXPECT_EQ(refused.at, 2s);
    EXPECT_EQ(client->retired, 1);

    wait(500ms);
    controller->readState(into(read));
    // The failed attempt at 2 s starts a new wait up to 4 s. The read asked for at 2.5 s does not
    // shorten it and waits the remaining 1.5 s.
    wait(1500ms - 1ns);
    EXPECT_FALSE(read.arrived());
    wait(1ns);
    EXPECT_TRUE(read.value->has_value());
    EXPECT_EQ(read.at, 4s);
    EXPECT_EQ(second->names(), std::vector<std::string>{"readLighting"});
    EXPECT_EQ(client->names(), std::vector<std::string>{"apply"});
    // The old client is retired with each attempt, including the one whose factory failed, so
    // `retire` has to bear being called twice. The new client is left alone.
    EXPECT_EQ(client->retired, 2);
    EXPECT_EQ(second->retired, 0);
}

// A clock whose waits fail once told to.
class FailingSleepClock final : public LightingControllerClock {
public:
    FailingSleepClock(Executor& executor, const Clock& clock)
        : executor_(executor)
        , inner_(executor, clock) {}

    bool failing = false;

    Duration now() const override { return inner_.now(); }
    // The flag is looked at when a wait begins, so a wait already under way ends normally. The
    // failure is posted through the executor rather than delivered inside this call, so the
    // controller is not entered again while it is still starting the wait.
    TimerHandle sleep(Duration duration, Wake wake) override {
        if (!failing) {
            return inner_.sleep(duration, std::move(wake));
        }
        return executor_.postAfter(Duration::zero(), [wake = std::move(wake)]() mutable {
            wake(std::unexpected(LightingFailure(LightingClockError{"o relógio parou"})));
        });
    }

private:
    Executor& executor_;
    SystemLightingClock inner_;
};

TEST_F(LightingControllerTest, AFailingWaitDropsEverythingPendingAndFailsEveryCaller) {
    // It reads the same executor clock as the fixture, so the controller's time and the time noted
    // in each `Answer` agree.
    auto failingClock = std::make_shared<FailingSleepClock>(executor, executor.clock());
    make(false, [&](auto& setup) { setup.clock = failingClock; });
    Answer<LightingWriteResult> first, waiting, later;
    Answer<KeyPaintResult> paint;
    controller->apply(LightingChange(LightColor::red), into(first));
    wait(500ms);
    // The write at 0 s holds the next one back until 2 s, so the edits made now at 0.5 s force the
    // controller to start a wait, which then fails.
    failingClock->failing = true;
    controller->nextEffect();
    controller->apply(LightingChange(LightColor::green), into(waiting));
    controller->applyKeyColors({}, OtherKeysPolicy::off, std::nullopt, into(paint));
    wait(0s);
    const LightingFailure stopped = LightingClockError{"o relógio parou"};
    EXPECT_EQ(waiting.error(), stopped);
    EXPECT_EQ(paint.error(), stopped);
    // One failed wait brings down the knob step, the edit and the paint together, and the
    // controller stops draining instead of waiting again.
    EXPECT_EQ(events.back(),
              LightingControllerEvent(LightingControllerEvent::Failed{"described: o relógio parou"}));
    EXPECT_FALSE(controller->isDraining());

    failingClock->failing = false;
    wait(5s);
    controller->apply(LightingChange(LightColor::blue), into(later));
    wait(0s);
    // With the clock working again, the controller accepts new edits. The write carries blue
    // alone, without the dropped green or effect step, and the list of calls shows that the paint
    // never went out.
    EXPECT_EQ(carried(1), merged({LightingChange(LightColor::blue)}));
    EXPECT_EQ(client->names(), (std::vector<std::string>{"apply", "apply"}));
}

} // namespace
} // namespace kestrune
