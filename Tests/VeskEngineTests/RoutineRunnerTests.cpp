/*
 * Drives a RoutineRunner through whole runs, with an executor advanced by hand and recording
 * doubles in place of typing, opening and commands. A typical test queues a routine with start,
 * moves the loop, and then reads the RoutineReport that the finish callback stored in the fixture.
 * The run takes place on the loop, so no report exists until the test turns it; steps that run a
 * command or a shortcut also wait until the test calls the completion kept by the double. The
 * status and detail helpers read the first stored report, so a test with several runs clears the
 * reports in between.
 */
#include "EngineDoubles.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskEngine/RoutineRunner.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"
#include "VeskRules/Routines/RoutineText.hpp"
#include "VeskRules/Safety/AddressRefusal.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using Status = RoutineStepStatus;

class RoutineRunnerTest : public ::testing::Test {
protected:
    RoutineRunnerTest() {
        // Both callbacks store copies, so the checks can look at the report and at the sequence of
        // running ids after the run has ended.
        runner.setOnFinish([this](const RoutineReport& report) { reports.push_back(report); });
        runner.setOnRunningChange([this](const std::optional<Uuid>& id) { running.push_back(id); });
        // These are the two applications the opener can find. The ids "gone" and "opera" used
        // below are absent, which is how tests provoke a failed lookup.
        opener.apps = {{"org.gnome.Calculator", "/apps/calculator.desktop"},
                       {"firefox", "/apps/firefox.desktop"}};
    }

    // Every routine made here shares one id and one name, so the busy answer and the report can be
    // compared with "Manhã" whichever routine was started.
    Routine routine(std::vector<RoutineStep> steps,
                    RoutineFailurePolicy policy = RoutineFailurePolicy::stop) {
        return Routine{.id = id,
                       .name = "Manhã",
                       .emoji = std::nullopt,
                       .steps = std::move(steps),
                       .failurePolicy = policy};
    }
    std::vector<Status> statuses() const {
        // Uses at(0), which throws when no report has arrived, so a run that did not finish fails
        // the test instead of reading past the end of the vector.
        std::vector<Status> all;
        for (const RoutineStepOutcome& outcome : reports.at(0).outcomes) {
            all.push_back(outcome.status);
        }
        return all;
    }
    // The reference points into the reports vector and is valid until that vector is cleared or
    // grows.
    const RoutineStepOutcome& outcome(std::size_t index) const { return reports.at(0).outcomes.at(index); }

    const Uuid id = *Uuid::fromString("AAAAAAAA-0000-4000-8000-000000000009");
    const RoutineStep calculator = RoutineStep::OpenApp{AppReference{"org.gnome.Calculator", "Calculadora"}};
    const RoutineStep missingApp = RoutineStep::OpenApp{AppReference{"gone", "Sumido"}};
    ManualExecutor loop;
    test::RecordingPoster poster;
    test::RecordingOpener opener;
    test::ScriptedCommands commands;
    // Built from the four members above, so it must stay declared after them: members are
    // initialised in declaration order.
    RoutineRunner runner{poster, opener, commands, loop};
    std::vector<RoutineReport> reports;
    std::vector<std::optional<Uuid>> running;
};

TEST_F(RoutineRunnerTest, OneRoutineAtATime) {
    // The five-second wait keeps the runner occupied while the following starts are tried.
    ASSERT_TRUE(runner.start(routine({RoutineStep::Wait{5}})).isStarted());
    EXPECT_EQ(runner.start(routine({})), RoutineRunner::StartResult::busy("Manhã"));
    // Without a lookup an id cannot be resolved, and that is answered even though the runner is
    // busy. Once a lookup is set, the same call gets as far as the busy answer.
    EXPECT_EQ(runner.start(id).error(), ActionError(ActionFailure::routineNotFound()));
    runner.setRoutineLookup([this](const Uuid&) { return routine({}); });
    EXPECT_EQ(runner.start(id).error(), ActionError(ActionFailure::routineBusy("Manhã")));
    loop.advance(5s);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_THAT(statuses(), ElementsAre(Status::succeeded));
    // The wait has ended, so the runner accepts a new run, this time through the lookup.
    EXPECT_TRUE(runner.start(id));
}

TEST_F(RoutineRunnerTest, AnEmptyRoutineStillReportsItsRun) {
    runner.start(routine({}));
    // The running id is announced inside start itself, before the loop has turned; the closing
    // nullopt follows when the run ends.
    EXPECT_THAT(running, ElementsAre(id));
    EXPECT_TRUE(reports.empty()); // the run goes on the main loop
    loop.runUntilIdle();
    EXPECT_THAT(running, ElementsAre(id, std::nullopt));
    // The empty braces are the outcomes: no steps give no entries, but the report still carries
    // the id and the name.
    EXPECT_EQ(reports, (std::vector<RoutineReport>{{id, "Manhã", {}, false}}));
    EXPECT_FALSE(runner.isRunning());
    runner.cancel();
}

TEST_F(RoutineRunnerTest, FailurePolicy) {
    // Under the stop policy the first failure ends the work, yet the report keeps one outcome per
    // step: one failed and two skipped.
    runner.start(routine({missingApp, calculator, RoutineStep::TypeText{"oi"}}));
    loop.runUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(Status::failed, Status::skipped, Status::skipped));
    EXPECT_EQ(outcome(0).detail, RoutineText::appNotFound("Sumido"));
    // A skipped step still gets its title, taken from the kind of step.
    EXPECT_EQ(outcome(1).title, RoutineStepPresentation::kindTitle(calculator));
    EXPECT_TRUE(opener.opened.empty());

    // The helpers read the first report, so the old one has to go before the next run.
    reports.clear();
    runner.start(
        routine({missingApp, calculator, RoutineStep::TypeText{"oi"}}, RoutineFailurePolicy::keepGoing));
    loop.runUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(Status::failed, Status::succeeded, Status::succeeded));
    EXPECT_THAT(opener.opened, ElementsAre("launch /apps/calculator.desktop"));
    EXPECT_THAT(poster.events, ElementsAre("text oi"));

    reports.clear();
    // The application is now found but its launch fails. The step gives the same detail as a
    // missing application, with the display name from the reference.
    opener.unstartable = {"/apps/calculator.desktop"};
    runner.start(routine({calculator}));
    loop.runUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(Status::failed));
    EXPECT_EQ(outcome(0).detail, RoutineText::appNotFound("Calculadora"));
}

TEST_F(RoutineRunnerTest, StepsAndTheirFailureDetails) {
    // This refusal comes from the opener, after the address was handed to it, which is why
    // b.example still appears among the opened entries below. The ftp address is refused earlier.
    opener.refusedAddresses = {"https://b.example"};
    // Typing fails from here on. The empty text still succeeds because it has nothing to post,
    // while "x" fails.
    poster.failWith = ActionFailure::accessibilityDenied();
    runner.start(
        routine({RoutineStep::OpenURLs{{"a.example", "ftp://x", "c.example"}, std::nullopt},
                 RoutineStep::OpenURLs{{"a.example", "b.example"}, std::nullopt},
                 RoutineStep::OpenURLs{{"a.example"}, AppReference{"firefox", "Firefox"}},
                 RoutineStep::OpenURLs{{"a.example"}, AppReference{"opera", "Opera"}},
                 RoutineStep::OpenURLs{{}, std::nullopt}, RoutineStep::RunShortcut{"  "},
                 RoutineStep::TypeText{""}, RoutineStep::TypeText{"x"}, RoutineStep::command(" \n ")},
                RoutineFailurePolicy::keepGoing));
    loop.runUntilIdle();
    // By position: 0 has a forbidden scheme, 1 a refused address, 3 an unknown browser, 5 a blank
    // shortcut name, 7 failed typing and 8 a blank command. An empty address list (4) and an empty
    // text (6) count as done.
    EXPECT_THAT(statuses(), ElementsAre(Status::failed, Status::failed, Status::succeeded, Status::failed,
                                        Status::succeeded, Status::failed, Status::succeeded, Status::failed,
                                        Status::failed));
    EXPECT_EQ(outcome(0).detail, AddressRefusal::forbiddenScheme("ftp").message());
    EXPECT_EQ(outcome(1).detail, RoutineText::couldNotOpenAddresses());
    EXPECT_EQ(outcome(3).detail, RoutineText::browserNotFound("Opera"));
    EXPECT_EQ(outcome(5).detail, RoutineText::shortcutFailed("  "));
    EXPECT_EQ(outcome(7).detail, RoutineText::typingFailed());
    EXPECT_EQ(outcome(8).detail, RoutineText::commandEmpty());
    // One bad address holds back its whole step: the first step names a.example and c.example too,
    // but neither is opened for it. The two url entries belong to the second step, and the blank
    // shortcut name does not reach the opener.
    EXPECT_THAT(opener.opened, ElementsAre("url https://a.example", "url https://b.example",
                                           "urls firefox https://a.example"));
    EXPECT_TRUE(commands.started.empty());
}

TEST_F(RoutineRunnerTest, WaitsAreBounded) {
    // Zero, negative and NaN waits take no time, and 1000 s is cut to 300 s, so the run is still
    // going at 299 s and done one second later. NaN needs its own attention because every ordered
    // comparison with it is false.
    runner.start(routine({RoutineStep::Wait{0}, RoutineStep::Wait{-1}, RoutineStep::Wait{std::nan("")},
                          RoutineStep::Wait{1000}}));
    loop.advance(299s);
    EXPECT_TRUE(reports.empty());
    loop.advance(1s);
    EXPECT_THAT(statuses(),
                ElementsAre(Status::succeeded, Status::succeeded, Status::succeeded, Status::succeeded));
}

TEST_F(RoutineRunnerTest, CommandsWithTheirLimitsAndOutcomes) {
    // The limits are held between 1 s and 1800 s: 0 becomes 1 s and 5000 becomes 1800 s.
    runner.start(routine({RoutineStep::RunCommand{"a", 0}, RoutineStep::RunCommand{"b", 5000},
                          RoutineStep::RunCommand{"c", 10}, RoutineStep::RunCommand{"d", 10}},
                         RoutineFailurePolicy::keepGoing));
    loop.runUntilIdle();
    // One command runs at a time. The second starts from within the completion of the first,
    // without another turn of the loop.
    ASSERT_EQ(commands.started.size(), 1U);
    EXPECT_EQ(commands.started[0].timeout, 1s);
    commands.started[0].done({CommandResult::Ending::exited(0), "ok"});
    ASSERT_EQ(commands.started.size(), 2U);
    EXPECT_EQ(commands.started[1].timeout, 1800s);
    commands.started[1].done({CommandResult::Ending::timedOut(), "tail"});
    commands.started[2].done({CommandResult::Ending::exited(3), ""});
    commands.started[3].done({CommandResult::Ending::couldNotStart(), ""});
    EXPECT_THAT(statuses(), ElementsAre(Status::succeeded, Status::failed, Status::failed, Status::failed));
    EXPECT_EQ(outcome(0).output, "ok");
    // The message names the limit that was applied, 1800, and not the 5000 that was asked for.
    EXPECT_EQ(outcome(1).detail, RoutineText::commandTimeout(1800));
    // Output gathered before the timeout is kept on the failed step, whereas an empty output is
    // stored as no output at all.
    EXPECT_EQ(outcome(1).output, "tail");
    EXPECT_EQ(outcome(2).detail, RoutineText::commandExit(3));
    EXPECT_EQ(outcome(2).output, std::nullopt);
    EXPECT_EQ(outcome(3).detail, RoutineText::commandCouldNotStart());
}

TEST_F(RoutineRunnerTest, CancellationInEachKindOfStep) {
    // A wait stops at once.
    runner.start(routine({calculator, RoutineStep::Wait{10}, calculator}));
    // The run is now one second into the ten-second wait, with the first step already done.
    loop.advance(1s);
    runner.cancel();
    loop.runUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(Status::succeeded, Status::cancelled, Status::skipped));
    EXPECT_TRUE(reports[0].wasCancelled);

    // A Shortcut is ended, and its completion no longer counts.
    reports.clear();
    opener.opened.clear();
    runner.start(routine({RoutineStep::RunShortcut{"Oi"}, calculator}));
    loop.runUntilIdle();
    runner.cancel();
    loop.runUntilIdle();
    EXPECT_THAT(opener.opened, ElementsAre("shortcut Oi", "stop shortcut Oi"));
    // The completion arrives late and claims success, but the report was settled at the
    // cancellation and its statuses must not change.
    opener.shortcuts.at(0)(true);
    EXPECT_THAT(statuses(), ElementsAre(Status::cancelled, Status::skipped));

    // A command is asked to end and ends as cancelled.
    reports.clear();
    runner.start(routine({RoutineStep::command("sleep 9"), calculator}));
    loop.runUntilIdle();
    runner.cancel();
    // For a command, cancel is just a request. The step stays open and no report appears until the
    // command's own completion says how it ended.
    EXPECT_TRUE(commands.started.at(0).cancelled);
    EXPECT_TRUE(reports.empty());
    commands.started[0].done({CommandResult::Ending::cancelled(), ""});
    EXPECT_THAT(statuses(), ElementsAre(Status::cancelled, Status::skipped));

    // Before the run began: every step is skipped.
    reports.clear();
    runner.start(routine({calculator}));
    // The start is still queued on the loop, so the cancellation gets ahead of the first step, and
    // the calculator is reported as skipped, not cancelled.
    runner.cancel();
    loop.runUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(Status::skipped));
    EXPECT_TRUE(reports[0].wasCancelled);
}

TEST_F(RoutineRunnerTest, AShortcutStepWaitsForItsRun) {
    runner.start(routine({RoutineStep::RunShortcut{"Oi"}, RoutineStep::RunShortcut{"Tchau"}},
                         RoutineFailurePolicy::keepGoing));
    loop.runUntilIdle();
    // The second shortcut is handed over from within the first one's completion, so
    // shortcuts.at(1) exists by the next line. Its false answer becomes the failure of that step.
    opener.shortcuts.at(0)(true);
    opener.shortcuts.at(1)(false);
    EXPECT_THAT(statuses(), ElementsAre(Status::succeeded, Status::failed));
    EXPECT_EQ(outcome(1).detail, RoutineText::shortcutFailed("Tchau"));
}

TEST_F(RoutineRunnerTest, ARunnerDestroyedMidRunStopsItsWork) {
    auto shortLived = std::make_unique<RoutineRunner>(poster, opener, commands, loop);
    bool finished = false;
    shortLived->setOnFinish([&](const RoutineReport&) { finished = true; });
    shortLived->start(routine({RoutineStep::command("sleep 9")}));
    // Refused because the first run is in progress; the attempt must leave that run as it was.
    shortLived->start(routine({}));
    loop.runUntilIdle();
    // Destroying the runner asks the running command to stop. The command's completion comes
    // afterwards and must not reach the destroyed runner or its finish callback.
    shortLived.reset();
    EXPECT_TRUE(commands.started.at(0).cancelled);
    commands.started[0].done({CommandResult::Ending::cancelled(), ""});

    auto never = std::make_unique<RoutineRunner>(poster, opener, commands, loop);
    never->setOnFinish([&](const RoutineReport&) { finished = true; });
    never->start(routine({calculator}));
    // Here the run has not begun, and its task is still queued on the loop when the runner goes.
    // Turning the loop must then neither launch the application nor report.
    never.reset();
    loop.advance(1s);
    EXPECT_FALSE(finished);
}

} // namespace
} // namespace kestrune
