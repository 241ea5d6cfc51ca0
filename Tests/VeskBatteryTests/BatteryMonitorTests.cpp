// The battery monitor on virtual time, over a reader whose reads the test finishes by hand.

#include "HeldReader.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskBattery/BatteryMonitor.hpp"
#include "VeskBattery/GatedBatteryReader.hpp"
#include "VeskLighting/Channel/LightingChannelGate.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Status = KeyboardBatteryStatus;

// The two identities differ in name alone. Tests that swap one for the other therefore show that
// the monitor tells keyboards apart by more than their vendor and product ids.
const DeviceIdentity receiver{0x3554, 0xFA09, "Vesk R38 Receiver"};
const DeviceIdentity otherReceiver{0x3554, 0xFA09, "Second Receiver"};

// Left out, `charging` is a known "not charging". A test of the unknown state has to pass
// `std::nullopt` itself.
BatteryReader::Result level(int percent, std::optional<bool> charging = false) {
    return BatteryAnswer{percent, charging};
}

BatteryReader::Result failed() {
    return std::unexpected(BatteryReadError{});
}

class BatteryMonitorTest : public ::testing::Test {
protected:
    // Wall time starts at a fixed date and moves when a test advances or sets it, so the times
    // stored in readings can be compared exactly.
    ManualExecutor executor{{}, std::chrono::sys_days{std::chrono::year{2026} / 12 / 15}};
    std::shared_ptr<HeldReader> reader = std::make_shared<HeldReader>();
    std::vector<Status> statuses;
    std::vector<std::int64_t> alerts;
    // Declared last because its initializer uses the executor and the reader, and its callbacks
    // write to the two vectors. Members are built in declaration order and destroyed in reverse,
    // so the fixture lets go of the monitor first.
    std::shared_ptr<BatteryMonitor> monitor = BatteryMonitor::create(
        executor, executor.clock(), reader, BatteryMonitor::defaultInterval,
        [this](const Status& status) { statuses.push_back(status); },
        [this](const BatteryReading& reading) { alerts.push_back(reading.percent); });

    std::chrono::system_clock::time_point wallNow() const { return executor.clock().wallNow(); }

    // Answers the open read and lets the monitor take the answer.
    void answer(BatteryReader::Result result) {
        reader->answer(std::move(result));
        executor.runUntilIdle();
    }

    // A new keyboard is read without `start()`, so on return `reader->reads` usually holds one
    // open read, which the test has to answer before the monitor will begin another.
    void connect(const DeviceIdentity& device = receiver) {
        monitor->deviceDidChange(device, true);
        executor.runUntilIdle();
    }

    std::optional<std::int64_t> percentShown() const {
        const auto reading = monitor->status().reading();
        return reading ? std::optional(reading->percent) : std::nullopt;
    }
};

// No time passes between the read made on connecting and the one made by `start()`, so the loop's
// first poll does not wait for `minimumGap`.
TEST_F(BatteryMonitorTest, PollsAtOnceThenOneIntervalAfterEachReadEnded) {
    connect();
    EXPECT_EQ(reader->reads[0].device, receiver);
    answer(level(81));
    monitor->start();
    executor.runUntilIdle();
    ASSERT_EQ(reader->reads.size(), 1u);

    // The read stays open for 40 s. The reading must carry the time of the answer, and the next
    // poll is due one interval after that, not one interval after the read began.
    executor.advance(40s);
    const auto answeredAt = wallNow();
    answer(level(80, true));
    EXPECT_EQ(monitor->status(), Status::reading({80, true, answeredAt}));
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses.back(), monitor->status());

    // One nanosecond short of the interval nothing may be read; the next nanosecond completes it.
    executor.advance(BatteryMonitor::defaultInterval - 1ns);
    EXPECT_TRUE(reader->reads.empty());
    executor.advance(1ns);
    ASSERT_EQ(reader->reads.size(), 1u);

    // Every good read counts as a change, even at the same level.
    executor.advance(1s);
    answer(level(80, true));
    EXPECT_EQ(statuses.size(), 3u);
}

TEST_F(BatteryMonitorTest, StartingTwiceRunsOneLoopAndARestartReadsAtOnce) {
    connect();
    answer(level(70));
    monitor->start();
    monitor->start();
    executor.runUntilIdle();
    ASSERT_EQ(reader->reads.size(), 1u);

    // Stopped mid-read: the answer still counts, and no poll follows it.
    monitor->stop();
    answer(level(69));
    EXPECT_EQ(percentShown(), 69);
    // Three intervals leave room for a poll that was already scheduled when the loop was stopped.
    executor.advance(BatteryMonitor::defaultInterval * 3);
    EXPECT_TRUE(reader->reads.empty());

    monitor->start();
    executor.runUntilIdle();
    EXPECT_EQ(reader->reads.size(), 1u);
    answer(level(68));
    executor.advance(BatteryMonitor::defaultInterval);
    EXPECT_EQ(reader->reads.size(), 1u);
}

TEST_F(BatteryMonitorTest, ARestartDuringAReadLeavesOneLoop) {
    connect();
    answer(level(60));
    monitor->start();
    executor.runUntilIdle();
    monitor->stop();
    monitor->start();
    // The new loop finds the read running and waits its interval from now.
    executor.runUntilIdle();
    // With the restart at 0 s, the read ends at 10 s and the new loop polls at one interval. That
    // poll is answered at once, so a read 10 s later could come only from the stopped loop.
    executor.advance(10s);
    answer(level(50));
    executor.advance(BatteryMonitor::defaultInterval - 10s);
    ASSERT_EQ(reader->reads.size(), 1u);
    answer(level(49));
    // The stopped loop would have polled one interval after its read ended.
    executor.advance(10s);
    EXPECT_TRUE(reader->reads.empty());
}

TEST_F(BatteryMonitorTest, TheSameKeyboardAgainChangesNothingAndAKeyboardGoneClearsTheStatus) {
    connect();
    answer(level(64));
    statuses.clear();
    connect();
    EXPECT_TRUE(reader->reads.empty());
    EXPECT_TRUE(statuses.empty());

    // Losing the keyboard reports one empty status. The later call without a device has nothing
    // left to clear, and a started loop without a keyboard reads nothing, so the count stays at
    // one.
    monitor->deviceDidChange(receiver, false);
    EXPECT_EQ(statuses, std::vector{Status::noReading()});
    monitor->deviceDidChange(std::nullopt, true);
    monitor->start();
    executor.advance(BatteryMonitor::defaultInterval * 2);
    EXPECT_TRUE(reader->reads.empty());
    EXPECT_EQ(statuses.size(), 1u);
}

TEST_F(BatteryMonitorTest, AKeyboardBackWithinTheGapIsNotReadUntilTheGapHasPassed) {
    connect();
    answer(level(64));
    executor.advance(30s);
    monitor->deviceDidChange(receiver, false);
    // The return of the same keyboard does not bring its old level back: the status stays empty
    // until a new read succeeds.
    connect();
    EXPECT_TRUE(reader->reads.empty());
    EXPECT_EQ(monitor->status(), Status::noReading());

    // The gap runs from the start of the last read.
    executor.advance(BatteryMonitor::minimumGap - 30s - 2s);
    // Too soon, it says how long is left.
    EXPECT_EQ(monitor->refreshIfNotRecent(), std::optional<std::chrono::nanoseconds>(2s));
    executor.advance(2s - 1ns);
    EXPECT_EQ(monitor->refreshIfNotRecent(), std::optional<std::chrono::nanoseconds>(1ns));
    EXPECT_TRUE(reader->reads.empty());
    executor.advance(1ns);
    // An empty result means that the read was begun. Until then the result is the time still to
    // wait, down to the last nanosecond.
    EXPECT_EQ(monitor->refreshIfNotRecent(), std::nullopt);
    EXPECT_EQ(reader->reads.size(), 1u);
}

TEST_F(BatteryMonitorTest, AnotherKeyboardIsReadAtOnceWhateverTheGapAndTheClock) {
    connect();
    answer(level(64));
    // No time has passed since the first keyboard's read, so the gap belongs to the keyboard and
    // does not hold up a different one.
    connect(otherReceiver);
    ASSERT_EQ(reader->reads.size(), 1u);
    answer(level(33));

    // A clock set back makes the last try look recent.
    executor.setWallNow(wallNow() - 1h);
    // The last try now lies an hour in the future. The wait is capped at one whole gap instead of
    // growing to the gap plus an hour.
    EXPECT_EQ(monitor->refreshIfNotRecent(),
              std::optional<std::chrono::nanoseconds>(BatteryMonitor::minimumGap));
    EXPECT_TRUE(reader->reads.empty());
    // A plain `refresh()` pays no heed to the gap, so it still reads where `refreshIfNotRecent()`
    // declined.
    monitor->refresh();
    EXPECT_EQ(reader->reads.size(), 1u);
}

TEST_F(BatteryMonitorTest, ALateAnswerForTheOldKeyboardIsDroppedAndTheNewOneReadAtOnce) {
    connect();
    // The second keyboard arrives while the first one's read is open. Only one read runs at a
    // time, so the new keyboard's read has to wait for that answer.
    connect(otherReceiver);
    EXPECT_EQ(reader->reads.size(), 1u);
    // 11 percent is low enough to raise the alert, so the empty `alerts` shows that a dropped
    // answer does not reach the alert rule either.
    answer(level(11));
    EXPECT_EQ(monitor->status(), Status::noReading());
    EXPECT_TRUE(alerts.empty());
    ASSERT_EQ(reader->reads.size(), 1u);
    EXPECT_EQ(reader->reads[0].device, otherReceiver);
    answer(level(90));
    EXPECT_EQ(percentShown(), 90);

    // A keyboard gone during the read: the answer is dropped and nothing more is read.
    monitor->refresh();
    monitor->deviceDidChange(otherReceiver, false);
    answer(level(89));
    EXPECT_EQ(monitor->status(), Status::noReading());
    EXPECT_TRUE(reader->reads.empty());
}

TEST_F(BatteryMonitorTest, ARefreshDuringAReadNeitherReadsAgainNorQueues) {
    connect();
    monitor->refresh();
    monitor->refresh();
    EXPECT_EQ(reader->reads.size(), 1u);
    answer(level(40));
    EXPECT_TRUE(reader->reads.empty());
    monitor->refresh();
    EXPECT_EQ(reader->reads.size(), 1u);
}

TEST_F(BatteryMonitorTest, TheLowBatteryAlertFiresOncePerDischarge) {
    struct Case {
        std::vector<std::pair<int, std::optional<bool>>> readings;
        std::vector<std::int64_t> alerts;
    };
    // In the first case 19 alerts, 18 is the same discharge, 25 is not high enough to re-arm, 31
    // is, and so 15 alerts again. The last case shows that exactly 20 already counts as low.
    const Case cases[] = {
        {{{25, false}, {19, false}, {18, false}, {25, false}, {31, false}, {15, false}}, {19, 15}},
        // Charging never alerts and re-arms the alert, even at a low level.
        {{{15, false}, {5, true}, {12, false}}, {15, 12}},
        // An unknown charging state counts as not charging.
        {{{20, std::nullopt}, {10, std::nullopt}}, {20}},
    };
    for (const Case& c : cases) {
        // A new monitor for each case starts with the alert armed. The fixture's own monitor
        // shares the reader but is told of no keyboard here, so it opens no read that `answer()`
        // could take by mistake.
        auto fresh =
            BatteryMonitor::create(executor, executor.clock(), reader, BatteryMonitor::defaultInterval, {},
                                   [this](const BatteryReading& r) { alerts.push_back(r.percent); });
        alerts.clear();
        fresh->deviceDidChange(receiver, true);
        for (const auto& [percent, charging] : c.readings) {
            fresh->refresh();
            answer(level(percent, charging));
        }
        EXPECT_EQ(alerts, c.alerts);
    }
}

TEST_F(BatteryMonitorTest, AFailedReadKeepsALevelUntilItIsStale) {
    connect();
    answer(level(70));
    const Status good = monitor->status();
    statuses.clear();

    // The level is 20 minutes old at the first failure and is kept, without a callback. At the
    // second it is 26 minutes old and is cleared. A failed read does not renew the level's age.
    executor.advance(20min);
    monitor->refresh();
    answer(failed());
    EXPECT_EQ(monitor->status(), good);
    EXPECT_TRUE(statuses.empty());

    executor.advance(6min);
    monitor->refresh();
    answer(std::unexpected(LightingFailure(LightingChannelGateError{})));
    EXPECT_EQ(statuses, std::vector{Status::noReading()});
}

TEST_F(BatteryMonitorTest, AMonitorLetGoReadsNoMore) {
    connect();
    monitor->start();
    executor.runUntilIdle();
    // The reader still holds the open read's callback. Answering it after the monitor is gone must
    // report no status, and the loop's wait must not end in another read.
    monitor.reset();
    answer(level(50));
    executor.advance(BatteryMonitor::defaultInterval * 2);
    EXPECT_TRUE(reader->reads.empty());
    EXPECT_TRUE(statuses.empty());
}

TEST_F(BatteryMonitorTest, AReadWaitsForTheGateWhileALightingWriteHoldsIt) {
    const auto gate = LightingChannelGate::create(executor);
    // Replaces the fixture's monitor, so the reads now pass through the gate. The held reader
    // stays at the bottom and shows when a read really begins.
    monitor = BatteryMonitor::create(
        executor, executor.clock(), std::make_shared<GatedBatteryReader>(reader, gate),
        BatteryMonitor::defaultInterval, [this](const Status& status) { statuses.push_back(status); }, {});
    bool writing = false;
    gate->acquire(LightingChannelGate::waitLimit, [&](auto granted) { writing = granted.has_value(); });
    executor.runUntilIdle();
    ASSERT_TRUE(writing);

    connect();
    // Waiting for the gate already counts as a read in progress: this refresh adds no second
    // waiter, so `waitingCount()` stays at 1.
    monitor->refresh();
    executor.advance(10s);
    EXPECT_TRUE(reader->reads.empty());
    EXPECT_EQ(gate->waitingCount(), 1u);

    gate->release();
    executor.runUntilIdle();
    ASSERT_EQ(reader->reads.size(), 1u);
    answer(level(45));
    EXPECT_EQ(percentShown(), 45);
    EXPECT_FALSE(gate->isOccupied());

    // A write that keeps the gate past the limit makes the read fail, which clears a stale level.
    gate->acquire(LightingChannelGate::waitLimit, [](auto) {});
    // The gate is taken first and not released. The 45 percent grows stale, the refresh queues
    // behind the writer, and after `waitLimit` it fails without reaching the reader.
    executor.advance(BatteryRules::staleAfter);
    monitor->refresh();
    executor.advance(LightingChannelGate::waitLimit);
    EXPECT_TRUE(reader->reads.empty());
    EXPECT_EQ(monitor->status(), Status::noReading());
}

} // namespace
} // namespace kestrune
