#pragma once

// Wall-clock readings of absolute instants in one time zone. The standard library here carries no
// time-zone database, so the real calendar is the Unicode library's Gregorian calendar; rules that
// depend on the time of day take a `Calendar&` and the instant, and never read a clock themselves.

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

using Instant = std::chrono::system_clock::time_point;

// What a wall clock shows at an instant, to the minute.
struct WallTime {
    int weekday = 1; // Gregorian weekday number: 1 is Sunday, 2 Monday … 7 Saturday
    int hour = 0;
    int minute = 0;

    bool operator==(const WallTime&) const = default;
};

// A day of the Gregorian calendar.
struct CalendarDate {
    int year = 1970;
    int month = 1; // 1 is January
    int day = 1;

    bool operator==(const CalendarDate&) const = default;
};

class Calendar {
public:
    virtual ~Calendar() = default;

    // The weekday, hour and minute at the instant; none when the calendar cannot tell.
    virtual std::optional<WallTime> wallTime(Instant instant) const = 0;

    // The first instant strictly after `after` at which the wall clock reads one of the times of day
    // (minutes since midnight, each 0 … 1439) with second 0. A time that a clock change skips on
    // some day counts at the first instant after the gap; a time that occurs twice counts at its
    // first occurrence. None for an empty list.
    virtual std::optional<Instant> nextTime(Instant after, std::span<const int> minutesOfDay) const = 0;

    // The time-zone identifier this calendar reads wall clocks in. A calendar that does not say
    // reads them in UTC.
    virtual std::string zoneID() const;

    // The instant as `locale` ("pt_BR", "en_US") writes the fields of a date-time skeleton ("jm":
    // hour and minute, with a day period where the locale uses a 12-hour clock; "Ejm": after the
    // weekday), the order and punctuation the locale's own, in this calendar's zone.
    std::string formatted(Instant instant, std::string_view skeleton, std::string_view locale) const;
    // The calendar day of the instant in this calendar's zone; none when it cannot be built.
    std::optional<CalendarDate> date(Instant instant) const;
    // Whether both instants fall on one calendar day in this calendar's zone.
    bool isSameDay(Instant first, Instant second) const;
};

// The Gregorian calendar in one named time zone ("Europe/Lisbon"). Thread-safe.
class ZonedCalendar final : public Calendar {
public:
    // None for a zone name the time-zone database does not know.
    static std::optional<ZonedCalendar> named(std::string_view zoneID);
    // The machine's own zone.
    static ZonedCalendar current();

    ZonedCalendar(ZonedCalendar&&) noexcept;
    ZonedCalendar& operator=(ZonedCalendar&&) noexcept;
    ~ZonedCalendar() override;

    std::optional<WallTime> wallTime(Instant instant) const override;
    std::optional<Instant> nextTime(Instant after, std::span<const int> minutesOfDay) const override;
    std::string zoneID() const override;

private:
    struct State;
    explicit ZonedCalendar(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

} // namespace kestrune
