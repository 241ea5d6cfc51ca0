/*
 * Turns a battery reading into what the user sees: a warning level, a symbol, a percent text and
 * the decision to alert. Staleness and lowness feed `alertLevel`, and staleness alone decides
 * whether a failed read keeps the previous status. `LowBatteryAlertGate` holds the one piece of
 * state that passes between readings, so the caller must store the gate it gets back and evaluate
 * the next reading on that one.
 */
#include "VeskRules/Battery/BatteryRules.hpp"

#include <fmt/format.h>

namespace kestrune {

namespace {

bool isCharging(const BatteryReading& reading) {
    return reading.isCharging.value_or(false);
}

// The minimums sit halfway between quarters, rounded up, so the symbol shows the nearest quarter:
// 62 gives "battery.50" and 63 gives "battery.75".
struct LevelSymbol {
    std::int64_t minimumPercent;
    std::string_view symbol;
};

// By level, highest first; below the last row "battery.0".
constexpr LevelSymbol levelSymbols[] = {
    {88, "battery.100"},
    {63, "battery.75"},
    {38, "battery.50"},
    {13, "battery.25"},
};

} // namespace

std::optional<BatteryReading> KeyboardBatteryStatus::reading() const {
    if (const auto* reading = std::get_if<BatteryReading>(&value_)) {
        return *reading;
    }
    return std::nullopt;
}

bool BatteryRules::isLow(const BatteryReading& reading) {
    return !isCharging(reading) && reading.percent <= lowThreshold;
}

std::optional<BatteryAlertLevel> BatteryRules::alertLevel(const BatteryReading& reading,
                                                          std::chrono::system_clock::time_point now) {
    if (isStale(reading, now) || !isLow(reading)) {
        return std::nullopt;
    }
    return reading.percent <= criticalThreshold ? BatteryAlertLevel::critical : BatteryAlertLevel::low;
}

bool BatteryRules::isStale(const BatteryReading& reading, std::chrono::system_clock::time_point now) {
    return now - reading.readAt > staleAfter;
}

KeyboardBatteryStatus BatteryRules::statusAfterFailedRead(const KeyboardBatteryStatus& previous,
                                                          std::chrono::system_clock::time_point now) {
    const std::optional<BatteryReading> reading = previous.reading();
    if (reading && !isStale(*reading, now)) {
        // The old `readAt` goes back unchanged, so repeated failures cannot prolong a reading: it
        // is dropped once it is over 1500 seconds old.
        return previous;
    }
    return KeyboardBatteryStatus::noReading();
}

std::string_view BatteryRules::symbolName(std::int64_t percent, std::optional<bool> isCharging) {
    if (isCharging.value_or(false)) {
        return "battery.100.bolt";
    }
    for (const LevelSymbol& row : levelSymbols) {
        if (percent >= row.minimumPercent) {
            return row.symbol;
        }
    }
    return "battery.0";
}

std::string BatteryRules::percentText(std::int64_t percent) {
    return fmt::format("{}%", percent);
}

LowBatteryAlertGate::Evaluation LowBatteryAlertGate::evaluating(const BatteryReading& reading) const {
    if (isCharging(reading) || reading.percent >= BatteryRules::rearmAbove) {
        return {LowBatteryAlertGate{true}, false};
    }
    if (reading.percent <= BatteryRules::lowThreshold) {
        // `isArmed` is still the old value here, so only the first low reading alerts: 20 alerts,
        // 19 is quiet, 25 changes nothing, 30 re-arms.
        return {LowBatteryAlertGate{false}, isArmed};
    }
    return {*this, false};
}

} // namespace kestrune
