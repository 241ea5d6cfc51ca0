// The channel's inbox and guarded output, driven on virtual time.

#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskLighting/Channel/GuardedOutput.hpp"
#include "VeskLighting/Channel/ReportInbox.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// Only byte 5 tells the reports apart, so numbers up to 255 stay distinct.
LightingReport numbered(int n) {
    LightingReport report{};
    report[0] = 0x13;
    report[5] = static_cast<std::uint8_t>(n);
    return report;
}

// Every answer a wait got, in order; a report shows as its number, nothing as -1.
struct Answers {
    std::vector<int> got;
    // The callback points back at this object, which must therefore outlive any wait that can
    // still be answered.
    ReportInbox::Delivery take() {
        return [this](std::optional<LightingReport> report) { got.push_back(report ? (*report)[5] : -1); };
    }
};

// The 65th push drops the oldest report, so 64 remain and the first one read is number 2. It is
// handed over inside `next`, without the timers running.
TEST(ReportInboxTest, KeepsTheNewestSixtyFourReports) {
    ManualExecutor timers;
    auto inbox = ReportInbox::create(timers);
    for (int n = 1; n <= 65; ++n) {
        inbox->push(numbered(n));
    }
    EXPECT_EQ(inbox->pendingCount(), 64u);
    Answers answers;
    inbox->next(1s, answers.take());
    EXPECT_EQ(answers.got, std::vector{2});
}

TEST(ReportInboxTest, AWaiterIsHandedThePushedReportDirectly) {
    ManualExecutor timers;
    auto inbox = ReportInbox::create(timers);
    Answers answers;
    inbox->next(2s, answers.take());
    EXPECT_TRUE(answers.got.empty());
    // The answer arrives during the push itself, and the report does not go through the queue as
    // well, or a later wait would read it again.
    inbox->push(numbered(7));
    EXPECT_EQ(answers.got, std::vector{7});
    EXPECT_EQ(inbox->pendingCount(), 0u);
}

TEST(ReportInboxTest, ANewerWaitEndsTheOlderOneAndStaleTimersChangeNothing) {
    ManualExecutor timers;
    auto inbox = ReportInbox::create(timers);
    Answers first, second, third;
    inbox->next(2s, first.take());
    timers.advance(300ms);
    // There is room for one waiter: the new wait answers the older one with nothing at once, long
    // before its 2 s are over.
    inbox->next(2s, second.take());
    EXPECT_EQ(first.got, std::vector{-1});
    inbox->push(numbered(1));
    EXPECT_EQ(second.got, std::vector{1});

    // The first wait's timer fires at 2 s and the second's at 2.3 s while a third caller waits.
    inbox->next(5s, third.take());
    // The time moves from 300 to 2400 ms and passes both old limits. The third wait runs to 5300
    // ms, so an old timer that did not check whose wait it belongs to would end it early. The next
    // 5 s pass its own limit.
    timers.advance(2100ms);
    EXPECT_TRUE(third.got.empty());
    timers.advance(5s);
    EXPECT_EQ(third.got, std::vector{-1});
    EXPECT_EQ(first.got, std::vector{-1});
    EXPECT_EQ(second.got, std::vector{1});
}

TEST(ReportInboxTest, AZeroTimeoutOnAnEmptyInboxAnswersNothingAtOnce) {
    ManualExecutor timers;
    auto inbox = ReportInbox::create(timers);
    Answers answers;
    inbox->next(0s, answers.take());
    // Runs what is due but moves no time, so the answer cannot depend on any delay.
    timers.runUntilIdle();
    EXPECT_EQ(answers.got, std::vector{-1});
}

TEST(ReportInboxTest, DiscardingLeavesTheWaiterAlone) {
    ManualExecutor timers;
    auto inbox = ReportInbox::create(timers);
    inbox->push(numbered(1));
    inbox->push(numbered(2));
    // Drops reports 1 and 2; had either stayed, the wait below would be answered with it at once.
    // The second discard, with a wait in place, must drop reports only, so report 3 still reaches
    // the waiter.
    inbox->discardPending();
    Answers answers;
    inbox->next(1s, answers.take());
    inbox->discardPending();
    inbox->push(numbered(3));
    EXPECT_EQ(answers.got, std::vector{3});
}

// Collects the outcomes in order, so an answer given twice shows in the size. It must outlive the
// guard's pending calls, as `take()` captures `this`.
struct Outcomes {
    std::vector<GuardedOutput::Outcome> got;
    GuardedOutput::Answer take() {
        return [this](GuardedOutput::Outcome outcome) { got.push_back(std::move(outcome)); };
    }
};

TEST(GuardedOutputTest, ASendStuckPastTheLimitTimesOutAndTheGuardRefusesEveryLaterSend) {
    // Work and timers have separate executors, so a test can let the time pass while the work
    // stays stuck.
    ManualExecutor queue;
    ManualExecutor timers;
    auto guard = GuardedOutput::create(queue, timers, 2s);
    int worked = 0;
    Outcomes first, second, third;
    // Counts itself when the work really runs and then reports success, so `worked` shows whether
    // a send was made.
    guard->run([&] { return ++worked, GuardedOutput::Outcome{}; }, first.take());
    guard->run([&] { return ++worked, GuardedOutput::Outcome{}; }, second.take());

    // The queue is stuck behind a blocked send: nothing of it runs for 5 s.
    timers.advance(2s);
    ASSERT_EQ(first.got.size(), 1u);
    EXPECT_EQ(first.got[0].error(), LightingTransportError(LightingTransportError::SendTimedOut{}));
    // The second send never began, yet it times out as well: its limit runs from the call to `run`
    // and not from the start of its work.
    ASSERT_EQ(second.got.size(), 1u);
    EXPECT_EQ(second.got[0].error(), LightingTransportError(LightingTransportError::SendTimedOut{}));
    EXPECT_TRUE(guard->isUnusable());

    timers.advance(1s);
    guard->run([&] { return ++worked, GuardedOutput::Outcome{}; }, third.take());
    // Refused inside `run`, with neither executor moved. The work is not queued either, so the
    // queue still holds just the first two.
    ASSERT_EQ(third.got.size(), 1u);
    EXPECT_EQ(third.got[0].error(), LightingTransportError(LightingTransportError::UnusableAfterTimeout{}));
    EXPECT_EQ(queue.pendingCount(), 2u);

    // When the queue moves again, the timed-out sends are not made and nobody is answered twice.
    queue.runUntilIdle();
    EXPECT_EQ(worked, 0);
    EXPECT_EQ(first.got.size(), 1u);
    EXPECT_EQ(second.got.size(), 1u);
}

TEST(GuardedOutputTest, AnErrorInTimeIsPassedOnAndTheGuardStaysUsable) {
    ManualExecutor queue;
    ManualExecutor timers;
    auto guard = GuardedOutput::create(queue, timers, 2s);
    Outcomes outcomes;
    guard->run([] { return GuardedOutput::Outcome(std::unexpected(LightingTransportError::SendFailed{5})); },
               outcomes.take());
    // Half of the 2 s limit passes before the queue runs, so the error is a real answer and not a
    // timeout. An error in time does not count against the guard.
    timers.advance(1s);
    queue.runUntilIdle();
    guard->run([] { return GuardedOutput::Outcome{}; }, outcomes.take());
    queue.runUntilIdle();
    // Passes the limits of both sends, at 2 s and 3 s. Timers of sends already answered must
    // neither answer again nor make the guard unusable.
    timers.advance(5s);

    ASSERT_EQ(outcomes.got.size(), 2u);
    EXPECT_EQ(outcomes.got[0].error(), LightingTransportError(LightingTransportError::SendFailed{5}));
    EXPECT_TRUE(outcomes.got[1].has_value());
    EXPECT_FALSE(guard->isUnusable());
}

} // namespace
} // namespace kestrune
