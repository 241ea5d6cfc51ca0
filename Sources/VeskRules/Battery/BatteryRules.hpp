#pragma once

#include "VeskRules/Battery/BatteryReading.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// The battery rules that the monitor, the menu bar, the badges and the warning all apply alike. The
// current time is always passed in. Charging means `isCharging` is yes; no and unknown both count as
// not charging.
struct BatteryRules {
    static constexpr std::int64_t lowThreshold = 20;      // at or below: low
    static constexpr std::int64_t criticalThreshold = 10; // at or below: critical
    static constexpr std::int64_t rearmAbove = 30;        // at or above: the warning re-arms
    static constexpr std::chrono::seconds staleAfter{1500};

    static bool isLow(const BatteryReading& reading);
    // None for a stale reading, while charging, and above the low threshold.
    static std::optional<BatteryAlertLevel> alertLevel(const BatteryReading& reading,
                                                       std::chrono::system_clock::time_point now);
    // Older than `staleAfter` (exactly `staleAfter` is not stale).
    static bool isStale(const BatteryReading& reading, std::chrono::system_clock::time_point now);
    // The last good level stays on screen through short failures, never past staleness.
    static KeyboardBatteryStatus statusAfterFailedRead(const KeyboardBatteryStatus& previous,
                                                       std::chrono::system_clock::time_point now);

    // A system symbol image name: "battery.100.bolt" while charging, else by level.
    static std::string_view symbolName(std::int64_t percent, std::optional<bool> isCharging);
    // "85%".
    static std::string percentText(std::int64_t percent);
};

// Lets the low-battery warning fire once per discharge: after it fires, it stays quiet until the
// keyboard has been seen charging or at `rearmAbove` or more.
struct LowBatteryAlertGate {
    bool isArmed = true;

    struct Evaluation;
    Evaluation evaluating(const BatteryReading& reading) const;

    bool operator==(const LowBatteryAlertGate&) const = default;
};

struct LowBatteryAlertGate::Evaluation {
    LowBatteryAlertGate gate;
    bool shouldAlert = false;

    bool operator==(const Evaluation&) const = default;
};

} // namespace kestrune
