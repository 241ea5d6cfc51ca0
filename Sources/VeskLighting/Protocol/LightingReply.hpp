#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"
#include "VeskLighting/Protocol/LightingPayload.hpp"

#include <cstdint>
#include <expected>
#include <span>

namespace kestrune {

// What a reply means for one packet that was sent.
KESTRUNE_ENUM(EchoVerdict, acknowledged, rejected, unrelated);

// One decoded incoming report.
struct LightingReply {
    std::uint8_t command = 0; // byte 1 without its error mark: a raw byte, not necessarily a known command
    std::uint8_t total = 0;   // byte 2 without its error mark
    std::uint8_t index = 0;
    std::uint8_t sub = 0;
    LightingPayload payload;
    bool reportsError = false;    // the keyboard marks a packet it refuses in its echo
    bool checksumMatches = false; // informative only: no reply is refused on its checksum

    // An echo of `sent` has its command, index and total; sub and payload are not compared.
    EchoVerdict verdict(const LightingPacket& sent) const;

    bool operator==(const LightingReply&) const = default;
};

// Decodes the received bytes, starting with the report ID; bytes after the 20th are ignored.
std::expected<LightingReply, LightingError> decodeLightingReply(std::span<const std::uint8_t> report);

} // namespace kestrune
