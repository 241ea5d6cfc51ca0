#pragma once

// Which input reports the lighting channel takes, and the scrubbing of every buffer that held one:
// key reports may pass through the same node, so nothing the device sent outlives its use.

#include "VeskLighting/Protocol/LightingPacket.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace kestrune {

struct LightingInputFilter {
    // Report ID 0x13 only: 19 bytes become the ID and those bytes, 20 bytes are taken as they are
    // when they start with the ID; every other length is refused.
    static std::optional<LightingReport> accept(std::uint32_t reportID, std::span<const std::uint8_t> buffer);
    // The same rule; the buffer is zeroed afterwards, whatever the verdict.
    static std::optional<LightingReport> acceptAndScrub(std::uint32_t reportID,
                                                        std::span<std::uint8_t> buffer);
    // Zeroes the buffer in a way the compiler may not drop.
    static void scrub(std::span<std::uint8_t> buffer);
};

} // namespace kestrune
