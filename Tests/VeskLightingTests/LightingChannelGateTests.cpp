// The channel gate on virtual time: arrival order, hand-over, limits and cancellation.

#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskLighting/Channel/LightingChannelGate.hpp"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// What each user was told, in order: "granted", "timedOut" or "cancelled".
struct Journal {
    std::vector<std::string> events;
    // The returned callback writes through a pointer to this journal, so the journal has to be
    // alive for as long as the gate may still report an outcome. The name is copied into the
    // callback.
    LightingChannelGate::Grant user(std::string name) {
        return [this, name](std::expected<void, LightingFailure> granted) {
            std::string outcome = "granted";
            if (!granted) {
                // Only the gate's own error counts as a timeout; every other failure is written
                // down as a cancellation.
                outcome = granted.error().is<LightingChannelGateError>() ? "timedOut" : "cancelled";
            }
            events.push_back(name + " " + outcome);
        };
    }
};

class LightingChannelGateTest : public ::testing::Test {
protected:
    // The executor is declared before the gate because members are initialised in that order and
    // the gate is created with it.
    ManualExecutor executor;
    std::shared_ptr<LightingChannelGate> gate = LightingChannelGate::create(executor);
    Journal journal;
};

TEST_F(LightingChannelGateTest, UsersAreServedInArrivalOrderAsEachReleases) {
    gate->acquire(30s, journal.user("holder"));
    gate->acquire(30s, journal.user("A"));
    gate->acquire(30s, journal.user("B"));
    gate->acquire(30s, journal.user("C"));
    executor.runUntilIdle();
    EXPECT_EQ(journal.events, std::vector<std::string>{"holder granted"});
    // The holder is not counted among the waiters.
    EXPECT_EQ(gate->waitingCount(), 3u);

    for (const char* next : {"A granted", "B granted", "C granted"}) {
        // One release serves exactly one waiter. The gate passes straight to the next user, so it
        // still reads as occupied after every hand-over.
        gate->release();
        executor.runUntilIdle();
        EXPECT_EQ(journal.events.back(), next);
        EXPECT_TRUE(gate->isOccupied());
    }
    // The first call ends C's turn. The second finds the gate already free and must change
    // nothing.
    gate->release();
    gate->release();
    executor.runUntilIdle();
    EXPECT_FALSE(gate->isOccupied());
    EXPECT_EQ(gate->waitingCount(), 0u);
}

TEST_F(LightingChannelGateTest, AWaiterGivesUpAtItsLimitWithoutDisturbingTheHolder) {
    gate->acquire(30s, journal.user("holder"));
    gate->acquire(1s, journal.user("A"));
    // At 999 ms A is still queued; the next millisecond reaches the limit exactly, and that is
    // enough to time out.
    executor.advance(999ms);
    EXPECT_EQ(gate->waitingCount(), 1u);
    executor.advance(1ms);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"holder granted", "A timedOut"}));
    EXPECT_EQ(gate->waitingCount(), 0u);
    EXPECT_TRUE(gate->isOccupied());

    // A has left the queue, so the holder's release must free the gate and not grant it to a user
    // who has already given up.
    executor.advance(1s);
    gate->release();
    executor.runUntilIdle();
    EXPECT_FALSE(gate->isOccupied());
}

TEST_F(LightingChannelGateTest, AGrantAtTheInstantOfTheLimitHasExactlyOneOutcome) {
    gate->acquire(30s, journal.user("holder"));
    gate->acquire(30s, journal.user("A"));
    executor.runUntilIdle();
    // The release and the limit fall due together: whichever runs first decides.
    executor.postAfter(30s, [this] { gate->release(); });
    // A's limit is expected to win: A times out, and the release then finds nobody waiting and
    // leaves the gate free. Two events in all show that A was not granted as well.
    executor.advance(31s);
    ASSERT_EQ(journal.events.size(), 2u);
    EXPECT_EQ(journal.events[1], "A timedOut");
    EXPECT_FALSE(gate->isOccupied());

    gate->acquire(30s, journal.user("B"));
    gate->acquire(30s, journal.user("C"));
    executor.runUntilIdle();
    // This release comes 1 ms before C's limit of 30 s, so C is granted. Advancing to 31 s passes
    // the old limit, which must not produce a second outcome.
    executor.postAfter(29999ms, [this] { gate->release(); });
    executor.advance(31s);
    EXPECT_EQ(journal.events.back(), "C granted");
    EXPECT_EQ(std::ranges::count(journal.events, std::string("C timedOut")), 0);
}

TEST_F(LightingChannelGateTest, ACancelledWaiterLeavesTheQueueAndTheNextKeepsItsPlace) {
    std::stop_source cancelA;
    gate->acquire(30s, journal.user("holder"));
    gate->acquire(30s, journal.user("A"), cancelA.get_token());
    gate->acquire(30s, journal.user("B"));
    executor.runUntilIdle();
    // A stands ahead of B. Its cancellation takes it out of the queue at once, without waiting for
    // the holder, and B is then first in line for the next release.
    cancelA.request_stop();
    executor.runUntilIdle();
    EXPECT_EQ(journal.events.back(), "A cancelled");
    EXPECT_EQ(gate->waitingCount(), 1u);
    gate->release();
    executor.runUntilIdle();
    EXPECT_EQ(journal.events.back(), "B granted");
}

// A stop request matters only to a caller who would have to wait. The early one finds the gate
// free and gets it; the late one is refused instead of joining the queue.
TEST_F(LightingChannelGateTest, AnAlreadyCancelledCallerWaitsForNothingButGetsAFreeGate) {
    std::stop_source cancelled;
    cancelled.request_stop();
    gate->acquire(30s, journal.user("early"), cancelled.get_token());
    gate->acquire(30s, journal.user("late"), cancelled.get_token());
    executor.runUntilIdle();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"early granted", "late cancelled"}));
    // Virtual time has not moved, so the refusal did not depend on the 30 s limit running out.
    EXPECT_EQ(executor.now().time_since_epoch(), 0s);
}

TEST_F(LightingChannelGateTest, ExclusivelyReleasesAfterItsBodyButNotAfterARefusal) {
    // The blocking form waits on a worker thread while the test plays the gate's executor.
    const auto onWorker = [this](auto body) {
        std::optional<std::expected<int, LightingFailure>> result;
        // The worker sets this after storing its result, and the test thread polls it, hence the
        // atomic.
        std::atomic<bool> done = false;
        std::jthread worker([&] {
            result = body();
            done = true;
        });
        // The worker blocks until the gate's executor has run, and only this thread runs it. Every
        // round also moves virtual time by 100 ms, so a 1 s limit expires after about ten rounds.
        while (!done) {
            executor.advance(100ms);
            std::this_thread::yield();
        }
        worker.join();
        return *result;
    };
    // A body that fails still ends its turn: its error reaches the caller unchanged and the gate
    // is free afterwards.
    const auto failing = onWorker([this] {
        return gate->exclusively(30s, [] {
            return std::expected<int, LightingFailure>(std::unexpected(LightingTransportError::Closed{}));
        });
    });
    EXPECT_EQ(failing.error(), LightingFailure(LightingTransportError::Closed{}));
    executor.runUntilIdle();
    EXPECT_FALSE(gate->isOccupied());

    gate->acquire(30s, journal.user("holder"));
    executor.runUntilIdle();
    bool ran = false;
    // A caller refused after 1 s does not own the gate. Its body must not run, and it must not
    // release either, since that would take the gate from the holder.
    const auto refused = onWorker([&] {
        return gate->exclusively(1s, [&] { return ran = true, std::expected<int, LightingFailure>(1); });
    });
    EXPECT_EQ(refused.error(), LightingFailure(LightingChannelGateError{}));
    EXPECT_FALSE(ran);
    executor.runUntilIdle();
    EXPECT_TRUE(gate->isOccupied());
}

} // namespace
} // namespace kestrune
