#pragma once

#include "VeskLighting/Protocol/LightingError.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <span>

namespace kestrune {

struct BatteryStatus {
    static constexpr int minPercent = 1;
    static constexpr int maxPercent = 100;

    int percent = 0;
    std::optional<bool> isCharging; // absent when the keyboard did not say

    bool operator==(const BatteryStatus&) const = default;
};

// The payload of a battery reply: the charge in percent, then (optionally) the charging mark.
std::expected<BatteryStatus, LightingError> decodeBatteryStatus(std::span<const std::uint8_t> profilePayload);

} // namespace kestrune
