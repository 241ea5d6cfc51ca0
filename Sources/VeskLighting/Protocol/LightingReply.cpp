/*
 * Decodes a received report into its fields and judges whether it answers a given sent packet.
 * Decoding strips the error mark from the command and total bytes and keeps it as a flag, so a
 * refused packet's echo still matches what was sent.
 */
#include "VeskLighting/Protocol/LightingReply.hpp"

#include <algorithm>

namespace kestrune {

namespace {

constexpr std::uint8_t errorReportID = 0xFF;
constexpr std::uint8_t errorMark = 0x80;

std::uint8_t withoutErrorMark(std::uint8_t byte) {
    return static_cast<std::uint8_t>(byte & ~errorMark);
}

} // namespace

std::expected<LightingReply, LightingError> decodeLightingReply(std::span<const std::uint8_t> received) {
    if (received.size() < lightingReportLength) {
        return std::unexpected(LightingError::WrongReportLength{received.size()});
    }
    const auto report = received.first<lightingReportLength>();
    // Tested before the report ID, or an error report would be taken for a foreign one.
    if (report[0] == errorReportID) {
        return std::unexpected(LightingError::KeyboardReportedError{});
    }
    if (report[0] != LightingPacket::reportID) {
        return std::unexpected(LightingError::NotAVendorReport{report[0]});
    }
    // The keyboard writes 15 in the length nibble for a full payload.
    const std::size_t payloadLength = std::min<std::size_t>(report[4] & 0x0F, LightingPayload::capacity);
    LightingReply reply;
    reply.command = withoutErrorMark(report[1]);
    reply.total = withoutErrorMark(report[2]);
    reply.index = report[3];
    reply.sub = static_cast<std::uint8_t>(report[4] >> 4);
    // The length was capped at 14 above; a longer span would make `LightingPayload` abort.
    reply.payload = LightingPayload(report.subspan(5, payloadLength));
    // A mark on either byte counts: command 0xC4 decodes as 0x44 with the flag set.
    reply.reportsError = ((report[1] | report[2]) & errorMark) != 0;
    reply.checksumMatches = report[19] == LightingChecksum::sum(report.first(19));
    return reply;
}

EchoVerdict LightingReply::verdict(const LightingPacket& sent) const {
    const bool isEcho =
        command == commandByte(sent.command()) && index == sent.index() && total == sent.total();
    // Matching comes before the error flag, so an error concerning another packet is `unrelated`,
    // not a rejection of this one.
    if (!isEcho) {
        return EchoVerdict::unrelated;
    }
    return reportsError ? EchoVerdict::rejected : EchoVerdict::acknowledged;
}

} // namespace kestrune
