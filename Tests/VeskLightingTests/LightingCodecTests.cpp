/*
 * Checks the lighting protocol byte by byte: packets are built in memory, turned into hex text and
 * compared with fixed values, with no channel involved. One 20-byte layout runs through all of it:
 * 0x13, command, total, index, a byte with sub in the high nibble and length in the low one,
 * fourteen payload bytes and a checksum. Replies are decoded from the same layout and then judged
 * against the packet they should echo. The tests share no state, so they can run in any order.
 */
#include "LightingTestValues.hpp"
#include "VeskLighting/Block/LightingPlan.hpp"
#include "VeskLighting/Channel/LightingReceiver.hpp"
#include "VeskLighting/Protocol/LightingCommand.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"
#include "VeskLighting/Protocol/LightingReply.hpp"
#include "VeskLighting/Protocol/WritePacketShape.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::blockWith;
using testing::bytesOf;
using testing::hexOf;
using testing::replyOf;
using testing::zeros;

TEST(LightingCommand, BytesAndReadFlags) {
    struct Row {
        LightingCommand command;
        std::uint8_t byte;
        bool isRead;
    };
    const Row rows[] = {
        {LightingCommand::readOnline, 0x07, true},    {LightingCommand::readLEDBlock, 0x44, true},
        {LightingCommand::readProfile, 0x4A, true},   {LightingCommand::writeLEDBlock, 0x04, false},
        {LightingCommand::readKeyColors, 0x42, true}, {LightingCommand::writeKeyColors, 0x02, false},
    };
    // A command added to the enum makes this fail until it gets a row. The rows must follow the
    // order of allCases, as the loop compares them by position.
    ASSERT_EQ(std::size(rows), allCases<LightingCommand>().size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(allCases<LightingCommand>()[i], rows[i].command);
        EXPECT_EQ(commandByte(rows[i].command), rows[i].byte);
        EXPECT_EQ(isRead(rows[i].command), rows[i].isRead);
        EXPECT_EQ(lightingCommand(rows[i].byte), rows[i].command);
    }
    // 0x05 belongs to no command. 0x84 is 0x04 with the high bit set, the mark of a refused write,
    // and the lookup does not strip that bit.
    EXPECT_EQ(lightingCommand(0x05), std::nullopt);
    EXPECT_EQ(lightingCommand(0x84), std::nullopt);
}

TEST(LightingPacket, ReadRequestsEncodeWithTheirChecksums) {
    struct Row {
        LightingCommand command;
        std::string_view head;
        std::string_view checksum;
    };
    // The checksum adds up every byte before it. For the block read that is 0x13 + 0x44 + 0x01 =
    // 0x58, as the zeros add nothing.
    const Row rows[] = {
        {LightingCommand::readOnline, "13 07 01 00 00", "1B"},
        {LightingCommand::readLEDBlock, "13 44 01 00 00", "58"},
        {LightingCommand::readProfile, "13 4A 01 00 00", "5E"},
        {LightingCommand::readKeyColors, "13 42 01 00 00", "56"},
    };
    for (const Row& row : rows) {
        const auto request = LightingPacket::readRequest(row.command);
        ASSERT_TRUE(request) << rawValue(row.command);
        // Five head bytes, fourteen of empty payload and the checksum make up the full 20 bytes.
        EXPECT_EQ(hexOf(request->bytes()),
                  std::string(row.head) + " " + zeros(14) + " " + std::string(row.checksum));
        EXPECT_EQ(request->total(), 1);
        EXPECT_EQ(request->index(), 0);
        EXPECT_TRUE(request->payload().empty());
    }
}

TEST(LightingPacket, WriteCommandsHaveNoReadRequest) {
    for (LightingCommand command : {LightingCommand::writeLEDBlock, LightingCommand::writeKeyColors}) {
        // The refusal comes back as an error that carries the command, so the caller can tell
        // which one was wrong.
        EXPECT_EQ(LightingPacket::readRequest(command),
                  std::unexpected(LightingError::NotAReadCommand{command}));
    }
}

TEST(LightingPacket, EncodesSubAndLengthNibblesAndPadsThePayload) {
    const std::uint8_t payload[] = {0xFF, 0xFF, 0xFF};
    // The last of 27 packets has index 26, or 0x1A. Sub 3 and length 3 share one byte as 0x33, and
    // eleven zeros fill the payload up to fourteen bytes.
    const LightingPacket packet(LightingCommand::writeKeyColors, 27, 26, 3, payload);
    // 0x13 + 0x02 + 0x1B + 0x1A + 0x33 + 3 × 0xFF wraps to 0x7A.
    EXPECT_EQ(hexOf(packet.bytes()), "13 02 1B 1A 33 FF FF FF " + zeros(11) + " 7A");
}

TEST(LightingChecksum, WrapsAroundAndSumsNothingToZero) {
    EXPECT_EQ(LightingChecksum::sum({}), 0);
    // The sum is 255 + 2 + 128 + 128 = 513, and 513 modulo 256 leaves 1.
    const std::uint8_t bytes[] = {0xFF, 0x02, 0x80, 0x80};
    EXPECT_EQ(LightingChecksum::sum(bytes), 0x01);
}

TEST(LightingPlan, BlockWriteIsTenPacketsEndingInTheSignature) {
    // Each byte holds its own offset, so a payload cut at the wrong place shows at once. The loop
    // stops at 126 because the last two bytes of the block are the signature.
    std::map<std::size_t, std::uint8_t> bytes;
    for (std::size_t offset = 0; offset < 126; ++offset) {
        bytes[offset] = static_cast<std::uint8_t>(offset);
    }
    const auto packets = LightingPlan::writePackets(blockWith(bytes));

    // Nine packets of 14 bytes cover offsets 0 to 125, and the tenth carries the two signature
    // bytes with length 2 and zero padding. From one full packet to the next the checksum grows by
    // 0xC5: 1 for the index and 14 for each of 14 bytes, so 0x8A becomes 0x4F.
    const std::string_view expected[] = {
        "13 04 0A 00 0E 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 8A",
        "13 04 0A 01 0E 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 4F",
        "13 04 0A 02 0E 1C 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 14",
        "13 04 0A 03 0E 2A 2B 2C 2D 2E 2F 30 31 32 33 34 35 36 37 D9",
        "13 04 0A 04 0E 38 39 3A 3B 3C 3D 3E 3F 40 41 42 43 44 45 9E",
        "13 04 0A 05 0E 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 63",
        "13 04 0A 06 0E 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F 60 61 28",
        "13 04 0A 07 0E 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F ED",
        "13 04 0A 08 0E 70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D B2",
        "13 04 0A 09 02 5A A5 00 00 00 00 00 00 00 00 00 00 00 00 2B",
    };
    ASSERT_EQ(packets.size(), std::size(expected));
    for (std::size_t i = 0; i < packets.size(); ++i) {
        EXPECT_EQ(hexOf(packets[i].bytes()), expected[i]) << "packet " << i;
    }
}

TEST(LightingPlan, BlockWriteMatchesTheDocumentedShape) {
    // The shape is a separate description of the same packets. Comparing the two keeps the writer
    // and the description from drifting apart.
    const auto& shape = WritePacketShape::ledBlock();
    const auto packets = LightingPlan::writePackets(blockWith());
    ASSERT_EQ(packets.size(), static_cast<std::size_t>(shape.total));
    for (const LightingPacket& packet : packets) {
        EXPECT_EQ(packet.total(), shape.total);
        EXPECT_EQ(packet.sub(), 0);
    }
    const auto last = packets.back().payload();
    EXPECT_EQ(last.size(), static_cast<std::size_t>(shape.lastPayloadLength));
    EXPECT_EQ(std::vector(last.begin(), last.end()), shape.finalPayloads.front());
    // The text is compared as a whole, so a change to the shape's numbers or wording must be made
    // here too.
    EXPECT_EQ(shape.message,
              "pacote 0x04 fora da forma documentada (total 10, sub 0, 14 bytes e 2 no último, que "
              "termina em 5A A5)");
}

TEST(LightingReply, DecodesFieldsAndIgnoresBytesAfterTheTwentieth) {
    auto report = bytesOf("13 44 0A 03 0E 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 00");
    // The report is filled up to 64 bytes with 0xEE. Any of that filler in the payload would show
    // that decoding went past byte 19.
    report.resize(64, 0xEE);
    const auto reply = decodeLightingReply(report);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->command, 0x44);
    EXPECT_EQ(reply->total, 10);
    EXPECT_EQ(reply->index, 3);
    EXPECT_EQ(reply->sub, 0);
    EXPECT_EQ(hexOf(reply->payload.bytes()), "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E");
    EXPECT_FALSE(reply->reportsError);
    // The bytes before the last one add up to 0xDB, but the report ends in 00. The reply still
    // decodes.
    EXPECT_FALSE(reply->checksumMatches);
}

TEST(LightingReply, LengthNibbleFifteenMeansAFullPayload) {
    // A length nibble of 15 is more than the fourteen payload bytes there are, so it is cut to
    // fourteen and the final FF stays out of the payload.
    const auto full = replyOf("13 42 1B 00 0F 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E FF");
    EXPECT_EQ(hexOf(full.payload.bytes()), "11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E");

    // 0x30 means sub 3 and length 0. The payload is empty even though 64 10 follow, because the
    // length decides and not the bytes present.
    const auto subOnly = replyOf("13 4A 01 00 30 64 10 " + zeros(12) + " 00");
    EXPECT_EQ(subOnly.sub, 3);
    EXPECT_TRUE(subOnly.payload.empty());
}

TEST(LightingReply, ChecksumIsReportedNotEnforced) {
    const auto request = LightingPacket::readRequest(LightingCommand::readOnline).value();
    auto report = request.bytes();
    EXPECT_TRUE(decodeLightingReply(report)->checksumMatches);
    // Flips every bit of the checksum and leaves the fields alone, so the verdict, which rests on
    // the fields, is still acknowledged.
    report[19] ^= 0xFF;
    const auto corrupted = decodeLightingReply(report);
    ASSERT_TRUE(corrupted);
    EXPECT_FALSE(corrupted->checksumMatches);
    EXPECT_EQ(corrupted->verdict(request), EchoVerdict::acknowledged);
}

TEST(LightingReply, RefusesShortAndForeignReports) {
    // The first byte is the right 0x13, so the length alone causes the refusal. A first byte of FF
    // is the keyboard's own error report, and another value such as 12 is named in the error.
    EXPECT_EQ(decodeLightingReply(std::vector<std::uint8_t>(19, 0x13)),
              std::unexpected(LightingError::WrongReportLength{19}));
    EXPECT_EQ(decodeLightingReply(bytesOf("FF " + zeros(19))),
              std::unexpected(LightingError::KeyboardReportedError{}));
    EXPECT_EQ(decodeLightingReply(bytesOf("12 " + zeros(19))),
              std::unexpected(LightingError::NotAVendorReport{0x12}));
}

TEST(LightingReply, EchoVerdicts) {
    const auto packets = LightingPlan::writePackets(blockWith());
    // The fifth packet has total 0A and index 04, the values that the rows below keep or alter one
    // at a time.
    const LightingPacket& sent = packets[4];
    struct Row {
        std::string head;
        EchoVerdict verdict;
    };
    // The error mark is the high bit, so 04 becomes 84 and 0A becomes 8A. It counts as a rejection
    // only if the rest matches: C4 without its mark is 44, another command, and stays unrelated.
    const Row rows[] = {
        {"13 04 0A 04", EchoVerdict::acknowledged},
        {"13 84 0A 04", EchoVerdict::rejected},  // error mark on the command
        {"13 04 8A 04", EchoVerdict::rejected},  // error mark on the total
        {"13 04 0A 05", EchoVerdict::unrelated}, // another index
        {"13 04 09 04", EchoVerdict::unrelated}, // another total
        {"13 44 0A 04", EchoVerdict::unrelated}, // another command
        {"13 C4 0A 04", EchoVerdict::unrelated}, // another command, marked
    };
    for (const Row& row : rows) {
        // Sub and payload do not matter.
        const auto reply = replyOf(row.head + " 52 AA BB " + zeros(12) + " 00");
        EXPECT_EQ(reply.verdict(sent), row.verdict) << row.head;
    }
}

TEST(LightingReceiver, IdentifiesTheReceiverByItsIDs) {
    EXPECT_TRUE(LightingReceiver::isReceiver(0x3554, 0xFA09));
    // The vendor matches and the product is off by one, so both IDs have to agree.
    EXPECT_FALSE(LightingReceiver::isReceiver(0x3554, 0xFA0A));
    EXPECT_FALSE(LightingReceiver::isReceiver(std::optional<LightingDeviceID>{}));
    // The same IDs in decimal: 13652 is 0x3554 and 64009 is 0xFA09. A missing ID, as in the check
    // above, is not the receiver.
    EXPECT_TRUE(LightingReceiver::isReceiver(LightingDeviceID{13652, 64009}));
}

} // namespace
} // namespace kestrune
