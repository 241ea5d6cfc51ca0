// The simulated receiver spoken to in raw bytes, as a channel would.

#include "DeviceSimulator/SimulatedReceiver.hpp"

#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Lays out a 20-byte report: 0x13, command, packet count, packet index, payload length, payload
// from byte 5, checksum in byte 19. The payload may hold at most 14 bytes, 5 to 18. For example,
// `packet(0x4A, 1, 0, {42, 0x10})` starts 13 4A 01 00 02 2A 10.
Bytes packet(std::uint8_t command, int total, int index, Bytes payload = {}) {
    Bytes report(20, 0);
    report[0] = 0x13;
    report[1] = command;
    report[2] = static_cast<std::uint8_t>(total);
    report[3] = static_cast<std::uint8_t>(index);
    report[4] = static_cast<std::uint8_t>(payload.size());
    std::ranges::copy(payload, report.begin() + 5);
    report[19] = SimulatedReceiver::checksum(report);
    return report;
}

class SimulatedReceiverTest : public ::testing::Test {
protected:
    SimulatedReceiver receiver;
    // Declared after `receiver`, which it is opened from, and therefore released before it.
    std::unique_ptr<HidRawHandle> node = receiver.open(SimulatedReceiver::vendorPath()).value();

    // Reads until a read brings nothing or fails. `wait` is given afresh to each read, the last
    // empty one included.
    std::vector<Bytes> replies(std::chrono::milliseconds wait = 0ms) {
        std::vector<Bytes> got;
        Bytes buffer(64);
        while (const int count = node->read(buffer, wait)) {
            if (count < 0) {
                break;
            }
            got.emplace_back(buffer.begin(), buffer.begin() + count);
        }
        return got;
    }

    // Writes a whole transfer of `data` and answers the echoes.
    std::vector<Bytes> writeAll(std::uint8_t command, std::span<const std::uint8_t> data) {
        // Rounds up to packets of 14 bytes: a block of 128 bytes gives (128 + 13) / 14 = 10, nine
        // full ones and one of 2 bytes.
        const int total = static_cast<int>((data.size() + 13) / 14);
        for (int i = 0; i < total; ++i) {
            const auto piece = data.subspan(static_cast<std::size_t>(i) * 14,
                                            std::min<std::size_t>(14, data.size() - i * 14));
            EXPECT_EQ(node->write(packet(command, total, i, Bytes(piece.begin(), piece.end()))), 0);
        }
        return replies();
    }
};

// Replies queue up in the order of the requests. With the keyboard asleep, presence is answered
// with 0 and the battery request gets no reply at all, so one report comes for two requests.
TEST_F(SimulatedReceiverTest, AnswersPresenceAndBatteryInOneReply) {
    receiver.setBattery(42, true);
    node->write(packet(0x07, 1, 0));
    node->write(packet(0x4A, 1, 0));
    const auto got = replies();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], packet(0x07, 1, 0, {1}));
    EXPECT_EQ(got[1], packet(0x4A, 1, 0, {42, 0x10}));

    SimulatedReceiver::Faults asleep;
    asleep.keyboardAsleep = true;
    receiver.setFaults(asleep);
    node->write(packet(0x07, 1, 0));
    node->write(packet(0x4A, 1, 0));
    EXPECT_EQ(replies(), std::vector<Bytes>{packet(0x07, 1, 0, {0})});
}

// Ten chunks with 2 bytes in the last make 9 * 14 + 2 = 128 bytes, which end in 5A A5. The table
// fills its 27 chunks exactly: 27 * 14 = 378.
TEST_F(SimulatedReceiverTest, ReadsTheBlockAndTheTableInChunksOfFourteen) {
    node->write(packet(0x44, 1, 0));
    const auto block = replies();
    ASSERT_EQ(block.size(), 10u);
    EXPECT_EQ(block[9][4], 2);
    EXPECT_EQ(block[9][5], 0x5A);
    EXPECT_EQ(block[9][6], 0xA5);
    node->write(packet(0x42, 1, 0));
    const auto table = replies();
    ASSERT_EQ(table.size(), 27u);
    EXPECT_EQ(table[26][2], 27);
    EXPECT_EQ(table[26][3], 26);
    EXPECT_EQ(table[26][4], 14);
}

TEST_F(SimulatedReceiverTest, KeepsAWrittenBlockOnceEveryPacketCameAndEchoesEachOne) {
    SimulatedReceiver::Block block = receiver.block();
    block[10] = 3;
    const auto echoes = writeAll(0x04, block);
    ASSERT_EQ(echoes.size(), 10u);
    EXPECT_EQ(echoes[4][1], 0x04);
    EXPECT_EQ(echoes[4][3], 4);
    EXPECT_EQ(receiver.block(), block);
}

TEST_F(SimulatedReceiverTest, RefusedAndMisSummedPacketsAreEchoedWithTheErrorMarkAndNotKept) {
    const SimulatedReceiver::Block before = receiver.block();
    SimulatedReceiver::Faults faults;
    faults.refusedPackets = {{0x04, 3, 1}};
    receiver.setFaults(faults);
    SimulatedReceiver::Block block = before;
    block[10] = 4;
    auto echoes = writeAll(0x04, block);
    ASSERT_EQ(echoes.size(), 10u);
    // The error mark is the top bit of the command: 0x04 becomes 0x84, and 0x07 below becomes
    // 0x87. One refused packet out of ten leaves the whole block as it was.
    EXPECT_EQ(echoes[3][1], 0x84);
    EXPECT_EQ(receiver.block(), before);

    Bytes wrongSum = packet(0x07, 1, 0);
    wrongSum[19] ^= 1;
    // Without the faults, the flipped sum bit is the only reason left for a refusal.
    receiver.setFaults({});
    node->write(wrongSum);
    EXPECT_EQ(replies()[0][1], 0x87);
}

TEST_F(SimulatedReceiverTest, KeepsTheTableOnlyInPerKeyModeWhenToldSo) {
    receiver.setStoresKeyColorsOnlyInPerKeyMode(true);
    SimulatedReceiver::KeyColors colors{};
    colors[0] = 0xAB;
    writeAll(0x02, colors);
    EXPECT_NE(receiver.keyColors(), colors);

    SimulatedReceiver::Block block = receiver.block();
    // Byte 9 set to 1 selects the per-key mode. The same table is written before and after, so the
    // mode alone decides whether it is kept.
    block[9] = 1;
    receiver.setBlock(block);
    writeAll(0x02, colors);
    EXPECT_EQ(receiver.keyColors(), colors);
}

TEST_F(SimulatedReceiverTest, ScriptedReadFaultsShapeTheReplies) {
    SimulatedReceiver::Faults faults;
    // Ten chunks less two leave 8, and the reversed order puts index 9 in front. The chunks go
    // missing for one read only, so the second read brings all ten; with each sent twice there are
    // 20.
    faults.missingChunks = {2, 5};
    faults.missingChunkReads = 1;
    faults.reversedChunks = true;
    faults.badChecksums = true;
    receiver.setFaults(faults);
    node->write(packet(0x44, 1, 0));
    const auto first = replies();
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first.front()[3], 9);
    EXPECT_NE(first.front()[19], SimulatedReceiver::checksum(first.front()));
    node->write(packet(0x44, 1, 0));
    EXPECT_EQ(replies().size(), 10u);

    faults = {};
    faults.duplicateChunks = true;
    receiver.setFaults(faults);
    node->write(packet(0x44, 1, 0));
    EXPECT_EQ(replies().size(), 20u);
}

TEST_F(SimulatedReceiverTest, SlowRepliesWaitAndSilenceAnswersNothing) {
    SimulatedReceiver::Faults faults;
    faults.replyDelay = 100ms;
    receiver.setFaults(faults);
    node->write(packet(0x07, 1, 0));
    EXPECT_TRUE(replies().empty());
    EXPECT_EQ(replies(2000ms).size(), 1u);

    faults = {};
    faults.silent = true;
    receiver.setFaults(faults);
    node->write(packet(0x07, 1, 0));
    EXPECT_TRUE(replies(50ms).empty());
}

TEST_F(SimulatedReceiverTest, RepliesReachEveryOpenNodeAndOverlappingWritersAreNoticed) {
    auto other = receiver.open(SimulatedReceiver::vendorPath()).value();
    node->write(packet(0x07, 1, 0));
    Bytes buffer(64);
    EXPECT_EQ(other->read(buffer, 0ms), 20);
    // Reading on the other node raises no overlap; writing on it does.
    EXPECT_FALSE(receiver.overlapDetected());
    other->write(packet(0x07, 1, 0));
    EXPECT_TRUE(receiver.overlapDetected());
}

TEST_F(SimulatedReceiverTest, SendFaultsAndUnplugging) {
    SimulatedReceiver::Faults faults;
    faults.sendError = EIO;
    faults.sendErrorTimes = 1;
    faults.unplugAfterWrites = 2;
    receiver.setFaults(faults);
    EXPECT_EQ(node->write(packet(0x07, 1, 0)), EIO);
    EXPECT_EQ(node->write(packet(0x07, 1, 0)), 0);
    EXPECT_EQ(node->write(packet(0x07, 1, 0)), ENODEV);
    Bytes buffer(64);
    // A read reports errors as negative numbers because positive ones are byte counts, while a
    // write returns the error itself. A node already open answers ENODEV once unplugged; opening
    // anew answers ENOENT.
    EXPECT_EQ(node->read(buffer, 0ms), -ENODEV);
    EXPECT_TRUE(receiver.enumerate(0x3554, 0xFA09).empty());
    EXPECT_EQ(receiver.open(SimulatedReceiver::vendorPath()).error(), ENOENT);
}

TEST_F(SimulatedReceiverTest, ABlockedSendWaitsUntilReleased) {
    SimulatedReceiver::Faults faults;
    faults.blockSends = true;
    receiver.setFaults(faults);
    std::atomic<bool> sent = false;
    // The send blocks its caller, so it needs a thread of its own. Clearing the faults has to come
    // before the join, which would otherwise wait for a send that never ends.
    std::jthread sender([&] {
        node->write(packet(0x07, 1, 0));
        sent = true;
    });
    EXPECT_EQ(replies(50ms).size(), 0u);
    EXPECT_FALSE(sent);
    receiver.setFaults({});
    sender.join();
    EXPECT_EQ(replies(1000ms).size(), 1u);
}

// The reply is logged without anyone having read it.
TEST_F(SimulatedReceiverTest, LogsEveryReportInBothDirections) {
    node->write(packet(0x07, 1, 0));
    const auto log = receiver.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].direction, SimulatedReceiver::Direction::out);
    EXPECT_EQ(log[0].bytes, packet(0x07, 1, 0));
    EXPECT_EQ(log[1].direction, SimulatedReceiver::Direction::in);
}

} // namespace
} // namespace kestrune
