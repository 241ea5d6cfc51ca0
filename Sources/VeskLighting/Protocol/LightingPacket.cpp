/*
 * Builds outgoing lighting reports and encodes them into their fixed 20 bytes. The constructor
 * enforces the field limits, so that encoding can pack the fields without further checks.
 */
#include "VeskLighting/Protocol/LightingPacket.hpp"

#include <algorithm>
#include <cstdlib>

namespace kestrune {

std::uint8_t LightingChecksum::sum(std::span<const std::uint8_t> bytes) {
    std::uint8_t total = 0;
    for (std::uint8_t byte : bytes) {
        total = static_cast<std::uint8_t>(total + byte);
    }
    return total;
}

LightingPacket::LightingPacket(LightingCommand command, std::uint8_t total, std::uint8_t index,
                               std::uint8_t sub, std::span<const std::uint8_t> payload)
    : command_(command)
    , total_(total)
    , index_(index)
    , sub_(sub)
    , payload_(payload) {
    // A larger sub would lose its high bits in the shift in `bytes`.
    if (sub > 0x0F) {
        std::abort();
    }
}

std::expected<LightingPacket, LightingError> LightingPacket::readRequest(LightingCommand command) {
    if (!isRead(command)) {
        return std::unexpected(LightingError::NotAReadCommand{command});
    }
    return LightingPacket(command, 1, 0, 0, {});
}

LightingReport LightingPacket::bytes() const {
    // Starts zeroed, which supplies the padding after a short payload.
    LightingReport report{};
    report[0] = reportID;
    report[1] = commandByte(command_);
    report[2] = total_;
    report[3] = index_;
    // Sub 2 with 14 payload bytes gives 0x2E.
    report[4] = static_cast<std::uint8_t>(sub_ << 4 | payload_.size());
    std::ranges::copy(payload_.bytes(), report.begin() + 5);
    // Has to come last, as it sums the 19 bytes before it.
    report[19] = LightingChecksum::sum(std::span(report).first(19));
    return report;
}

} // namespace kestrune
