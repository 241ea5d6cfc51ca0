/*
 * Decodes a battery reply, refusing an empty payload and a charge outside 1 to 100, so 0 is an
 * error.
 */
#include "VeskLighting/State/BatteryStatus.hpp"

namespace kestrune {

namespace {

constexpr std::uint8_t chargingMark = 0x10;

} // namespace

std::expected<BatteryStatus, LightingError> decodeBatteryStatus(std::span<const std::uint8_t> payload) {
    if (payload.empty()) {
        return std::unexpected(LightingError::BatteryReplyTooShort{});
    }
    const int percent = payload[0];
    if (percent < BatteryStatus::minPercent || percent > BatteryStatus::maxPercent) {
        return std::unexpected(LightingError::BatteryOutOfRange{percent});
    }
    // Stays empty for a one-byte payload, which keeps "not stated" apart from "not charging".
    std::optional<bool> charging;
    if (payload.size() > 1) {
        charging = payload[1] == chargingMark;
    }
    return BatteryStatus{percent, charging};
}

} // namespace kestrune
