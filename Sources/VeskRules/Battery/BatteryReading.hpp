#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <variant>

namespace kestrune {

// One battery reading of the keyboard.
struct BatteryReading {
    std::int64_t percent = 0;         // as reported, not clamped
    std::optional<bool> isCharging{}; // none when the keyboard does not say
    std::chrono::system_clock::time_point readAt{};

    bool operator==(const BatteryReading&) const = default;
};

// What the battery badges show: the last good reading, or nothing.
class KeyboardBatteryStatus {
public:
    enum class Kind { reading, noReading };

    struct NoReading {
        bool operator==(const NoReading&) const = default;
    };

    static KeyboardBatteryStatus reading(BatteryReading reading) { return KeyboardBatteryStatus(reading); }
    static KeyboardBatteryStatus noReading() { return KeyboardBatteryStatus(NoReading{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The reading, or none for `noReading`.
    std::optional<BatteryReading> reading() const;

    bool operator==(const KeyboardBatteryStatus&) const = default;

private:
    using Cases =
        TaggedCases<TaggedCase<Kind::reading, BatteryReading>, TaggedCase<Kind::noReading, NoReading>>;
    using Value = Cases::Variant;

    explicit KeyboardBatteryStatus(Value value)
        : value_(value) {}

    Value value_;
};

enum class BatteryAlertLevel { low, critical };

} // namespace kestrune
