#pragma once

#include "Platform/Json/Json.hpp"

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class JsonReader;

// A time of day to the minute, written "HH:mm". Every value lies within one day.
class ClockTime {
public:
    static constexpr int minutesPerDay = 1440;

    static constexpr ClockTime midnight() { return ClockTime(0); }

    static constexpr std::optional<ClockTime> fromMinutes(int minutesSinceMidnight) {
        if (minutesSinceMidnight < 0 || minutesSinceMidnight >= minutesPerDay) {
            return std::nullopt;
        }
        return ClockTime(minutesSinceMidnight);
    }
    static constexpr std::optional<ClockTime> fromHourMinute(int hour, int minute) {
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
            return std::nullopt;
        }
        return ClockTime(hour * 60 + minute);
    }
    // "7:05" and "07:05" (white space around allowed); the hour has one or two ASCII digits, the
    // minute exactly two.
    static std::optional<ClockTime> fromText(std::string_view text);

    constexpr int minutesSinceMidnight() const { return minutes_; }
    constexpr int hour() const { return minutes_ / 60; }
    constexpr int minute() const { return minutes_ % 60; }
    // Zero-padded "HH:mm": 425 minutes are "07:05".
    std::string text() const;

    constexpr auto operator<=>(const ClockTime&) const = default;

private:
    constexpr explicit ClockTime(int minutes)
        : minutes_(minutes) {}

    int minutes_;
};

Json encode(ClockTime time);
// Reads a string in the "HH:mm" form; anything else fails as corrupt data.
ClockTime decodeClockTime(const JsonReader& reader);

} // namespace kestrune

template <> struct std::hash<kestrune::ClockTime> {
    std::size_t operator()(kestrune::ClockTime time) const noexcept {
        return static_cast<std::size_t>(time.minutesSinceMidnight());
    }
};
