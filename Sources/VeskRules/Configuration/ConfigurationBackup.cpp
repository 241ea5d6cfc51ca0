/*
 * Builds and parses the names of backup files and orders the backups by age. Parsing a name only
 * splits it into kind and stamp; the stamp is read later, when its date or counter is asked for,
 * so a file with an odd stamp is still a backup but has no date.
 */
#include "VeskRules/Configuration/ConfigurationBackup.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <tuple>

namespace kestrune {

namespace {

namespace chrono = std::chrono;

constexpr std::string_view namePrefix = "config.";
constexpr std::string_view nameSuffix = ".json";
constexpr std::size_t timestampLength = 15; // "yyyyMMdd-HHmmss"

bool isDigits(std::string_view text) {
    // The empty check is needed because all_of is true for an empty range.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A failed parse would give 0 unnoticed, so callers check for digits first. They pass at most
// four, which cannot overflow.
int number(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

std::optional<ConfigurationBackup> ConfigurationBackup::fromPath(std::filesystem::path path) {
    const std::string name = path.filename().string();
    // The length test is what rejects "config.json": it matches both prefix and suffix by sharing
    // the dot, but has 11 characters where the two need 12. Without it the length computed below
    // would wrap around.
    if (name.size() <= namePrefix.size() + nameSuffix.size() || !name.starts_with(namePrefix) ||
        !name.ends_with(nameSuffix)) {
        return std::nullopt;
    }
    const std::string_view middle =
        std::string_view(name).substr(namePrefix.size(), name.size() - namePrefix.size() - nameSuffix.size());
    for (const ConfigurationBackupKind kind : allCases<ConfigurationBackupKind>()) {
        const std::string_view raw = rawValue(kind);
        // The dash must follow the whole raw name. "last-good-20250314-091502" gives the kind
        // lastGood and the stamp "20250314-091502"; the stamp itself is not checked here.
        if (middle.size() > raw.size() && middle.starts_with(raw) && middle[raw.size()] == '-') {
            // The middle part views the separate name string, so moving the path does not disturb
            // it.
            return ConfigurationBackup{std::move(path), kind, std::string(middle.substr(raw.size() + 1))};
        }
    }
    return std::nullopt;
}

std::string ConfigurationBackup::timestamp(chrono::system_clock::time_point time) {
    // floor rounds towards the past even before 1970, so the time of day below is never negative.
    const auto second = chrono::floor<chrono::seconds>(time);
    const auto day = chrono::floor<chrono::days>(second);
    const chrono::year_month_day date(day);
    const chrono::hh_mm_ss clock(second - day);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::string ConfigurationBackup::fileName(ConfigurationBackupKind kind, chrono::system_clock::time_point time,
                                          int counter) {
    std::string name = fmt::format("{}{}-{}", namePrefix, rawValue(kind), timestamp(time));
    if (counter > 1) {
        name += fmt::format("-{}", counter);
    }
    return name + std::string(nameSuffix);
}

std::optional<chrono::system_clock::time_point> ConfigurationBackup::date() const {
    if (stamp.size() < timestampLength) {
        return std::nullopt;
    }
    const std::string_view text = std::string_view(stamp).substr(0, timestampLength);
    // Characters 0 to 7 are the date, 8 the dash and 9 to 14 the time.
    if (!isDigits(text.substr(0, 8)) || text[8] != '-' || !isDigits(text.substr(9, 6))) {
        return std::nullopt;
    }
    const chrono::year_month_day day{chrono::year(number(text.substr(0, 4))),
                                     chrono::month(static_cast<unsigned>(number(text.substr(4, 2)))),
                                     chrono::day(static_cast<unsigned>(number(text.substr(6, 2))))};
    const int hours = number(text.substr(9, 2));
    const int minutes = number(text.substr(11, 2));
    const int seconds = number(text.substr(13, 2));
    // ok() rejects days that do not exist, such as 20250230.
    if (!day.ok() || hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    return chrono::sys_days(day) + chrono::hours(hours) + chrono::minutes(minutes) + chrono::seconds(seconds);
}

int ConfigurationBackup::counter() const {
    if (stamp.size() <= timestampLength + 1 || stamp[timestampLength] != '-') {
        return 1;
    }
    const std::string_view digits = std::string_view(stamp).substr(timestampLength + 1);
    if (!isDigits(digits)) {
        return 1;
    }
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // With digits only, the one possible failure is overflow; the largest int then sorts the copy
    // as the newest of its second.
    return result.ec == std::errc{} ? value : std::numeric_limits<int>::max();
}

bool ConfigurationBackup::isNewer(const ConfigurationBackup& lhs, const ConfigurationBackup& rhs) {
    const auto key = [](const ConfigurationBackup& backup) {
        // The time compares as text, which matches time order because its fields are zero-padded
        // and run from year to second. The tuple views the stamp but stores a copy of the file
        // name, as filename() returns a temporary.
        return std::tuple(std::string_view(backup.stamp).substr(0, timestampLength), backup.counter(),
                          backup.path.filename().native());
    };
    return key(lhs) > key(rhs);
}

} // namespace kestrune
