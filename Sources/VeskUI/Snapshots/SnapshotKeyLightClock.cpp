#include "VeskUI/Snapshots/SnapshotKeyLightClock.hpp"

#include <array>

namespace kestrune {

namespace {

constexpr int mondayWeekday = 2;

// When the calendar's wall clock reads the time of day on 16 November 2026. Fourteen hours before
// that day begins in UTC, every zone's clock still shows the 14th or the 15th, so the reading sought
// is the first or the second one after it: the first that falls on a Monday.
std::optional<Instant> onTheFixedMonday(const Calendar& calendar, int minuteOfDay) {
    using namespace std::chrono;
    const std::array minutes{minuteOfDay};
    std::optional<Instant> reading = calendar.nextTime(sys_days(2026y / November / 16) - 14h, minutes);
    for (int attempt = 0; attempt < 2 && reading; ++attempt) {
        const auto wall = calendar.wallTime(*reading);
        if (wall && wall->weekday == mondayWeekday) {
            return reading;
        }
        reading = calendar.nextTime(*reading, minutes);
    }
    return std::nullopt;
}

} // namespace

TimerHandle SnapshotKeyLightClock::sleep(std::chrono::nanoseconds, Executor::Work resume) {
    return mainLoop_.postAfter(std::chrono::days(1), std::move(resume));
}

const Calendar& SnapshotTime::calendar() {
    static const ZonedCalendar fixed =
        ZonedCalendar::named("America/Sao_Paulo").value_or(ZonedCalendar::current());
    return fixed;
}

Instant SnapshotTime::moment() {
    static const Instant fixed = onTheFixedMonday(calendar(), 10 * 60 + 15).value_or(Instant{});
    return fixed;
}

Instant SnapshotTime::eveningBoundary() {
    static const Instant fixed = onTheFixedMonday(calendar(), 18 * 60).value_or(moment());
    return fixed;
}

} // namespace kestrune
