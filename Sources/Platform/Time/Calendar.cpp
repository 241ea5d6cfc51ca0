#include "Platform/Time/Calendar.hpp"

#include "Platform/Time/CalendarStyles.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <vector>

namespace kestrune {

namespace {

UDate toUDate(Instant instant) {
    const auto milliseconds =
        std::chrono::floor<std::chrono::milliseconds>(instant.time_since_epoch()).count();
    return static_cast<UDate>(milliseconds);
}

Instant fromUDate(UDate date) {
    return Instant(std::chrono::duration_cast<Instant::duration>(
        std::chrono::milliseconds(static_cast<std::int64_t>(std::floor(date)))));
}

} // namespace

// The calendar object of the Unicode library keeps its last computation inside, so every use is
// serialised by the lock.
struct ZonedCalendar::State {
    std::mutex lock;
    std::unique_ptr<icu::Calendar> calendar;
};

ZonedCalendar::ZonedCalendar(std::unique_ptr<State> state)
    : state_(std::move(state)) {}

ZonedCalendar::ZonedCalendar(ZonedCalendar&&) noexcept = default;
ZonedCalendar& ZonedCalendar::operator=(ZonedCalendar&&) noexcept = default;
ZonedCalendar::~ZonedCalendar() = default;

namespace {

std::unique_ptr<icu::Calendar> makeCalendar(icu::TimeZone* zone) {
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adopts the zone, also when it fails to build.
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    return calendar;
}

} // namespace

std::optional<ZonedCalendar> ZonedCalendar::named(std::string_view zoneID) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(zoneID.data(), static_cast<int32_t>(zoneID.size())))));
    if (!zone || *zone == icu::TimeZone::getUnknown()) {
        return std::nullopt;
    }
    auto state = std::make_unique<State>();
    state->calendar = makeCalendar(zone.release());
    if (!state->calendar) {
        return std::nullopt;
    }
    return ZonedCalendar(std::move(state));
}

ZonedCalendar ZonedCalendar::current() {
    auto state = std::make_unique<State>();
    state->calendar = makeCalendar(icu::TimeZone::createDefault());
    if (!state->calendar) {
        // Without the machine's zone the wall clock is read in UTC rather than not at all.
        state->calendar = makeCalendar(icu::TimeZone::getGMT()->clone());
    }
    return ZonedCalendar(std::move(state));
}

std::optional<WallTime> ZonedCalendar::wallTime(Instant instant) const {
    const std::scoped_lock guard(state_->lock);
    icu::Calendar& calendar = *state_->calendar;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(toUDate(instant), status);
    const WallTime wall{calendar.get(UCAL_DAY_OF_WEEK, status), calendar.get(UCAL_HOUR_OF_DAY, status),
                        calendar.get(UCAL_MINUTE, status)};
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return wall;
}

std::optional<Instant> ZonedCalendar::nextTime(Instant after, std::span<const int> minutesOfDay) const {
    std::vector<int> minutes(minutesOfDay.begin(), minutesOfDay.end());
    std::ranges::sort(minutes);
    minutes.erase(std::ranges::unique(minutes).begin(), minutes.end());
    if (minutes.empty()) {
        return std::nullopt;
    }

    const std::scoped_lock guard(state_->lock);
    icu::Calendar& calendar = *state_->calendar;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(toUDate(after), status);
    const int year = calendar.get(UCAL_YEAR, status);
    const int month = calendar.get(UCAL_MONTH, status);
    const int day = calendar.get(UCAL_DATE, status);
    const int minuteNow = calendar.get(UCAL_HOUR_OF_DAY, status) * 60 + calendar.get(UCAL_MINUTE, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }

    // Wall times map onto instants in their order (a skipped time lands on the end of its gap, a
    // repeated one on its first occurrence), so the first time of day that maps past `after` is the
    // earliest. Today's times before the present minute map before it and are never tried. A few
    // days ahead cover a day that a zone change leaves out altogether.
    constexpr int daysAhead = 4;
    for (int offset = 0; offset < daysAhead; ++offset) {
        auto first = offset == 0 ? std::ranges::lower_bound(minutes, minuteNow) : minutes.begin();
        for (auto minute = first; minute != minutes.end(); ++minute) {
            calendar.clear();
            calendar.set(year, month, day + offset, *minute / 60, *minute % 60, 0);
            UErrorCode setStatus = U_ZERO_ERROR;
            const UDate candidate = calendar.getTime(setStatus);
            if (U_SUCCESS(setStatus) && fromUDate(candidate) > after) {
                return fromUDate(candidate);
            }
        }
    }
    return std::nullopt;
}

std::string ZonedCalendar::zoneID() const {
    const std::scoped_lock guard(state_->lock);
    icu::UnicodeString id;
    state_->calendar->getTimeZone().getID(id);
    std::string text;
    id.toUTF8String(text);
    return text;
}

std::string Calendar::zoneID() const {
    return "Etc/UTC";
}

namespace {

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// A Gregorian calendar in the zone, or none when the zone cannot be built.
std::unique_ptr<icu::Calendar> calendarIn(const std::string& zoneID) {
    return makeCalendar(icu::TimeZone::createTimeZone(unicode(zoneID)));
}

// Writes the instant with the format in the calendar's zone; empty when either cannot be built.
std::string calendarWritten(Instant instant, icu::DateFormat& format, const std::string& zoneID) {
    auto calendar = calendarIn(zoneID);
    if (!calendar) {
        return {};
    }
    format.adoptCalendar(calendar.release());
    icu::UnicodeString written;
    format.format(toUDate(instant), written);
    std::string text;
    written.toUTF8String(text);
    return text;
}

icu::DateFormat::EStyle icuStyle(DateTimeStyle style) {
    switch (style) {
    case DateTimeStyle::shortForm:
        return icu::DateFormat::kShort;
    case DateTimeStyle::mediumForm:
        return icu::DateFormat::kMedium;
    }
    return icu::DateFormat::kMedium;
}

} // namespace

std::string Calendar::formatted(Instant instant, std::string_view skeleton, std::string_view locale) const {
    const icu::Locale where(std::string(locale).c_str());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(where, status));
    if (U_FAILURE(status)) {
        return {};
    }
    const icu::UnicodeString pattern = generator->getBestPattern(unicode(skeleton), status);
    icu::SimpleDateFormat format(pattern, where, status);
    if (U_FAILURE(status)) {
        return {};
    }
    return calendarWritten(instant, format, zoneID());
}

std::string formattedInStyles(const Calendar& calendar, Instant instant, DateTimeStyle dateStyle,
                              DateTimeStyle timeStyle, std::string_view locale) {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icuStyle(dateStyle), icuStyle(timeStyle), icu::Locale(std::string(locale).c_str())));
    if (!format) {
        return {};
    }
    return calendarWritten(instant, *format, calendar.zoneID());
}

std::optional<CalendarDate> Calendar::date(Instant instant) const {
    const auto calendar = calendarIn(zoneID());
    if (!calendar) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(toUDate(instant), status);
    // The extended year counts on through year 0, so days before the common era stay apart.
    const CalendarDate day{calendar->get(UCAL_EXTENDED_YEAR, status), calendar->get(UCAL_MONTH, status) + 1,
                           calendar->get(UCAL_DATE, status)};
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return day;
}

bool Calendar::isSameDay(Instant first, Instant second) const {
    const std::optional<CalendarDate> day = date(first);
    return day && day == date(second);
}

} // namespace kestrune
