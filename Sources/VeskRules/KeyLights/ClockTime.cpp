#include "VeskRules/KeyLights/ClockTime.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// A run of ASCII digits of a length within the bounds, as its value. Any other character, a
// full-width digit or a combining mark included, is not an ASCII digit byte and fails.
std::optional<int> digits(std::string_view piece, std::size_t minLength, std::size_t maxLength) {
    if (piece.size() < minLength || piece.size() > maxLength ||
        !std::ranges::all_of(piece, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : piece) {
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<ClockTime> ClockTime::fromText(std::string_view text) {
    const std::string trimmed = text::trimmed(text);
    const std::string_view time = trimmed;
    const std::size_t colon = time.find(':');
    if (colon == std::string_view::npos || time.find(':', colon + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const auto hour = digits(time.substr(0, colon), 1, 2);
    const auto minute = digits(time.substr(colon + 1), 2, 2);
    if (!hour || !minute) {
        return std::nullopt;
    }
    return fromHourMinute(*hour, *minute);
}

std::string ClockTime::text() const {
    return fmt::format("{:02d}:{:02d}", hour(), minute());
}

ClockTime decodeClockTime(const JsonReader& reader) {
    const std::string text = reader.string();
    if (const auto time = ClockTime::fromText(text)) {
        return *time;
    }
    reader.fail("Expected a time as HH:mm, got " + text);
}

Json encode(ClockTime time) {
    return time.text();
}

} // namespace kestrune
