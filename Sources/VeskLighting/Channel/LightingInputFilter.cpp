/*
 * Decides which input reports become lighting reports and wipes the buffers they came in. Both
 * accepted layouts end up as the same 20 bytes with the ID in front, so readers need not know
 * which one arrived.
 */
#include "VeskLighting/Channel/LightingInputFilter.hpp"

#include <algorithm>
#include <string.h>

namespace kestrune {

std::optional<LightingReport> LightingInputFilter::accept(std::uint32_t reportID,
                                                          std::span<const std::uint8_t> buffer) {
    if (reportID != LightingPacket::reportID) {
        return std::nullopt;
    }
    LightingReport report{};
    // The ID came separately: it goes to position 0 and the 19 bytes fill positions 1 to 19.
    if (buffer.size() == LightingPacket::length - 1) {
        report[0] = LightingPacket::reportID;
        std::ranges::copy(buffer, report.begin() + 1);
        return report;
    }
    if (buffer.size() == LightingPacket::length && buffer[0] == LightingPacket::reportID) {
        std::ranges::copy(buffer, report.begin());
        return report;
    }
    return std::nullopt;
}

std::optional<LightingReport> LightingInputFilter::acceptAndScrub(std::uint32_t reportID,
                                                                  std::span<std::uint8_t> buffer) {
    // The report is a copy, so wiping the buffer leaves it intact.
    auto report = accept(reportID, buffer);
    scrub(buffer);
    return report;
}

void LightingInputFilter::scrub(std::span<std::uint8_t> buffer) {
    if (!buffer.empty()) {
        explicit_bzero(buffer.data(), buffer.size());
    }
}

} // namespace kestrune
