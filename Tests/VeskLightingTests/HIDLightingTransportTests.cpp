// The HID channel against the simulated receiver, on real threads. A send that ends is never waited
// on for longer, so the send watchdog is short only where a send is meant to block.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Support/Eventually.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLighting/Channel/LightingChannelGate.hpp"
#include "VeskLighting/Channel/OnDemandLightingTransport.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Error = LightingTransportError;

const DeviceIdentity receiver{0x3554, 0xFA09, "Vesk R38 Receiver"};

// The framing given here has to match that of the channel the report is sent on, or the channel
// refuses it. A command that cannot form a request makes value() throw, which fails the test.
HIDOutputReport request(LightingCommand command, ReportIDFraming framing = ReportIDFraming::included) {
    const LightingReport bytes = LightingPacket::readRequest(command).value().bytes();
    return HIDOutputReport::make(bytes, framing).value();
}

// Gives each test its own simulated receiver and timer thread. The environment holds pointers to
// both, so it is declared after them. Tests change faults or the timeout before they open a
// channel.
class HIDLightingTransportTest : public ::testing::Test {
protected:
    SimulatedReceiver simulated;
    SerialExecutor timers;
    // A loaded machine can take longer than a fraction of a second to carry out a send.
    HIDChannelEnvironment environment{.bus = &simulated, .timers = &timers, .sendTimeout = 30s};

    std::shared_ptr<HIDLightingTransport> open(ReportIDFraming framing = ReportIDFraming::included) {
        auto channel = HIDLightingTransport::open(receiver, framing, environment);
        // The message is built only when the check fails, so error() is not called on a channel
        // that opened. After a failure the caller gets null.
        EXPECT_TRUE(channel) << LightingFailureText::text(channel.error(), AppLanguage::portuguese);
        return channel ? *channel : nullptr;
    }

    // Counts what was written to the device, from one copy of the log, so that a test can prove
    // that a refused report never left.
    int writes() const {
        const auto log = simulated.log();
        return static_cast<int>(std::ranges::count(log, SimulatedReceiver::Direction::out,
                                                   &SimulatedReceiver::LogEntry::direction));
    }
};

TEST_F(HIDLightingTransportTest, OpensTheVendorInterfaceWhateverTheOrder) {
    auto interfaces = SimulatedReceiver::receiverInterfaces();
    // The reversed list shows that the interface is chosen by its vendor channel and not by its
    // position.
    std::ranges::reverse(interfaces);
    simulated.setInterfaces(interfaces);
    auto channel = open();
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->interface().hasVendorChannel());
    EXPECT_EQ(channel->interface().productName, "Vesk R38 Receiver");
    // One open channel holds two device nodes, which is also the number the closing test expects.
    EXPECT_EQ(simulated.openNodes(), 2);
}

TEST_F(HIDLightingTransportTest, RefusesToOpenWithoutTheVendorInterfaceOrTheRightToOpenIt) {
    auto cable = SimulatedReceiver::receiverInterfaces();
    // The vendor interface is the last in the list. Without it the device is found but cannot be
    // used, which is a different error from finding no device.
    cable.pop_back();
    simulated.setInterfaces(cable);
    EXPECT_EQ(HIDLightingTransport::open(receiver, ReportIDFraming::included, environment).error(),
              Error(Error::VendorInterfaceMissing{0x3554, 0xFA09}));
    simulated.setInterfaces(SimulatedReceiver::receiverInterfaces());
    simulated.unplug();
    EXPECT_EQ(HIDLightingTransport::open(receiver, ReportIDFraming::included, environment).error(),
              Error(Error::DeviceNotFound{0x3554, 0xFA09}));
    // The receiver must be back before opening is refused, or the search would fail first and hide
    // the error under test. EACCES has an error of its own, while EBUSY is passed on as a number.
    simulated.plugIn();
    simulated.refuseOpen(EACCES);
    EXPECT_EQ(HIDLightingTransport::open(receiver, ReportIDFraming::included, environment).error(),
              Error(Error::PermissionDenied{}));
    simulated.refuseOpen(EBUSY);
    EXPECT_EQ(HIDLightingTransport::open(receiver, ReportIDFraming::included, environment).error(),
              Error(Error::OpenFailed{EBUSY}));
    // Failed attempts leave no node open behind them.
    EXPECT_EQ(simulated.opens(), 0);
}

TEST_F(HIDLightingTransportTest, RepliesArriveWholeAndForeignReportsAreDropped) {
    SimulatedReceiver::Faults faults;
    // Two unrelated reports come before the answer: one with another report ID and one from the
    // vendor interface.
    faults.unrelatedBeforeEachReply = 2;
    simulated.setFaults(faults);
    auto channel = open();
    ASSERT_TRUE(channel->send(request(LightingCommand::readProfile)));

    // The key report (another report ID) never reaches the inbox; the foreign vendor report does,
    // for the client to ignore.
    const auto foreign = channel->nextReport(1s).value();
    ASSERT_TRUE(foreign);
    EXPECT_EQ((*foreign)[1], 0x7E);
    const auto battery = channel->nextReport(1s).value();
    ASSERT_TRUE(battery);
    // Byte 0 is the report ID, byte 1 the command and byte 5 the first payload byte, here a
    // battery level of 80.
    EXPECT_EQ((*battery)[0], 0x13);
    EXPECT_EQ((*battery)[1], 0x4A);
    EXPECT_EQ((*battery)[5], 80);
    // A wait that runs out is not an error: the result holds an empty optional. That nothing is
    // left also shows that the key report was dropped, not merely delayed.
    EXPECT_FALSE(channel->nextReport(100ms).value());
}

TEST_F(HIDLightingTransportTest, AStrippedChannelSendsReadRequestsWithTheReportIDInFront) {
    auto channel = open(ReportIDFraming::stripped);
    ASSERT_TRUE(channel->send(request(LightingCommand::readOnline, ReportIDFraming::stripped)));
    const auto log = simulated.log();
    ASSERT_FALSE(log.empty());
    // What reaches the device equals the request built with the ID included, so the stripped
    // framing does not change the bytes on the wire.
    EXPECT_EQ(log[0].bytes, request(LightingCommand::readOnline).bytes());
    EXPECT_TRUE(channel->nextReport(1s).value());
}

TEST_F(HIDLightingTransportTest, AReportFramedForAnotherChannelIsRefusedAndNothingLeaves) {
    auto channel = open();
    EXPECT_EQ(channel->send(request(LightingCommand::readOnline, ReportIDFraming::stripped)).error(),
              LightingFailure(Error::InvalidReport{"o enquadramento do pacote não é o do canal aberto"}));
    // The framing is checked before the write, so the log has no outgoing entry.
    EXPECT_EQ(writes(), 0);
}

TEST_F(HIDLightingTransportTest, ARefusedSendLeavesTheChannelUsable) {
    SimulatedReceiver::Faults faults;
    faults.sendError = EIO;
    // The fault applies to one send, so the second send shows that a plain error does not put the
    // channel out of use.
    faults.sendErrorTimes = 1;
    simulated.setFaults(faults);
    auto channel = open();
    EXPECT_EQ(channel->send(request(LightingCommand::readOnline)).error(),
              LightingFailure(Error::SendFailed{EIO}));
    EXPECT_TRUE(channel->send(request(LightingCommand::readOnline)));
}

TEST_F(HIDLightingTransportTest, ABlockedSendTimesOutAndTheChannelSendsNothingMore) {
    SimulatedReceiver::Faults faults;
    faults.blockSends = true;
    simulated.setFaults(faults);
    // Set before open, because the channel gets its timeout from the environment passed there.
    environment.sendTimeout = 200ms;
    auto channel = open();
    EXPECT_EQ(channel->send(request(LightingCommand::readOnline)).error(),
              LightingFailure(Error::SendTimedOut{}));
    // After a timeout the first send may still be stuck, so later ones are turned away with their
    // own error. Once the channel is closed, Closed takes precedence over it.
    EXPECT_EQ(channel->send(request(LightingCommand::readOnline)).error(),
              LightingFailure(Error::UnusableAfterTimeout{}));
    // Closing does not wait for the send stuck in the system.
    channel->close();
    EXPECT_EQ(channel->send(request(LightingCommand::readOnline)).error(), LightingFailure(Error::Closed{}));
    // Lifts the block on sends before the fixture is torn down.
    simulated.setFaults({});
}

TEST_F(HIDLightingTransportTest, ClosingTwiceClosesOnceAndQueuedReportsCannotBeTaken) {
    auto channel = open();
    ASSERT_TRUE(channel->send(request(LightingCommand::readOnline)));
    channel->close();
    channel->close();
    // The request before the close may have queued an answer. Even so a wait of zero reports
    // Closed and does not hand it out.
    EXPECT_EQ(channel->nextReport(0s).error(), LightingFailure(Error::Closed{}));
    EXPECT_EQ(channel->send(request(LightingCommand::readOnline)).error(), LightingFailure(Error::Closed{}));
    channel.reset();
    // Two closes match the two nodes of one channel. Closing again, or destroying the channel
    // afterwards, must not add to the count.
    EXPECT_EQ(simulated.closes(), 2);
    EXPECT_EQ(simulated.openNodes(), 0);
}

TEST_F(HIDLightingTransportTest, AnUnpluggedReceiverFailsSendsAndEndsWaitsEmpty) {
    auto channel = open();
    simulated.unplug();
    // The two directions differ after unplugging: a send fails with ENODEV, while a wait simply
    // ends with no report.
    EXPECT_EQ(channel->send(request(LightingCommand::readOnline)).error(),
              LightingFailure(Error::SendFailed{ENODEV}));
    EXPECT_FALSE(channel->nextReport(100ms).value());
}

// Two users compete for one receiver: a thread that opens its own channel inside the gate, and a
// transport that opens channels on demand through the same gate. The simulator notes whether their
// use ever overlapped.
TEST_F(HIDLightingTransportTest, OnDemandChannelsOfTheReceiverNeverOverlapABatteryReading) {
    SerialExecutor actor;
    SerialExecutor worker;
    auto gate = LightingChannelGate::create(actor);
    auto transport = OnDemandLightingTransport::create(
        actor, worker, gate, 50ms,
        OnDemandLightingTransport::receiverOpener([] { return receiver; }, environment));

    // Declared after the objects it borrows, so a failed ASSERT further down joins the thread
    // before they are destroyed.
    std::jthread battery([&] {
        const auto read = gate->exclusively(30s, [&]() -> std::expected<int, LightingFailure> {
            auto channel = HIDLightingTransport::open(receiver, ReportIDFraming::included, environment);
            if (!channel) {
                return std::unexpected(channel.error());
            }
            if (auto sent = (*channel)->send(request(LightingCommand::readProfile)); !sent) {
                return std::unexpected(sent.error());
            }
            // The channel is closed inside the lambda, while the gate is still held, so its nodes
            // are free when the next user enters. A missing reply becomes -1, which cannot be
            // mistaken for the expected 80.
            const auto reply = (*channel)->nextReport(1s);
            (*channel)->close();
            return reply && *reply ? (**reply)[5] : -1;
        });
        EXPECT_EQ(read, 80);
    });
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(transport->send(request(LightingCommand::readOnline)));
        const auto reply = transport->nextReport(1s);
        // The first test rules out a failure, the second a wait that ended with no report.
        ASSERT_TRUE(reply && *reply);
    }
    // The overlap flag is final only when the battery thread has finished.
    battery.join();
    EXPECT_FALSE(simulated.overlapDetected());

    // Let go right after the last answer, the transport gives its channel back.
    transport.reset();
    // The channel is given back on another thread, so the node count is polled.
    EXPECT_TRUE(testing::eventually([&] { return simulated.openNodes() == 0; }));
    // The actor and the worker post to each other: both stop before either is destroyed.
    actor.shutDown();
    worker.shutDown();
}

} // namespace
} // namespace kestrune
