/*
 * Converts band times to and from QTime by hour and minute alone; seconds are dropped, and an
 * invalid QTime gives none.
 */
#include "VeskUI/KeySchemes/Views/ScheduleTimeConversion.hpp"

namespace kestrune::ScheduleTimeConversion {

QTime time(ClockTime clockTime) {
    return QTime(clockTime.hour(), clockTime.minute());
}

std::optional<ClockTime> clockTime(const QTime& time) {
    if (!time.isValid()) {
        return std::nullopt;
    }
    return ClockTime::fromHourMinute(time.hour(), time.minute());
}

} // namespace kestrune::ScheduleTimeConversion
