#pragma once

#include "VeskLighting/Protocol/LightingCommand.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"
#include "VeskLighting/Protocol/LightingPayload.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>

namespace kestrune {

// One 20-byte report of the lighting channel, in either direction, starting with the report ID.
inline constexpr std::size_t lightingReportLength = 20;
using LightingReport = std::array<std::uint8_t, lightingReportLength>;

struct LightingChecksum {
    // Bytes added with wrap-around; the sum of nothing is 0.
    static std::uint8_t sum(std::span<const std::uint8_t> bytes);
};

// One outgoing report before encoding.
class LightingPacket {
public:
    static constexpr std::uint8_t reportID = 0x13;
    static constexpr std::size_t length = lightingReportLength;
    static constexpr std::size_t maxPayload = LightingPayload::capacity;

    // Built without checks beyond the report's shape: the sub must fit its nibble and the payload
    // its 14 bytes (both programming errors otherwise).
    LightingPacket(LightingCommand command, std::uint8_t total, std::uint8_t index, std::uint8_t sub,
                   std::span<const std::uint8_t> payload);

    // The request of a read command: total 1, index 0, sub 0, no payload.
    static std::expected<LightingPacket, LightingError> readRequest(LightingCommand command);

    LightingCommand command() const { return command_; }
    std::uint8_t total() const { return total_; }
    std::uint8_t index() const { return index_; }
    std::uint8_t sub() const { return sub_; }
    std::span<const std::uint8_t> payload() const { return payload_.bytes(); }

    // ID, command, total, index, sub and length nibbles, payload padded with zeros, checksum.
    LightingReport bytes() const;

    bool operator==(const LightingPacket&) const = default;

private:
    LightingCommand command_;
    std::uint8_t total_;
    std::uint8_t index_;
    std::uint8_t sub_;
    LightingPayload payload_;
};

} // namespace kestrune
