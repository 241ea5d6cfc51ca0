/*
 * Turns minutes into horizontal positions by proportion and clamps the results.
 */
#include "VeskUI/KeySchemes/ScheduleStripGeometry.hpp"

#include "VeskRules/KeyLights/ClockTime.hpp"

#include <algorithm>

namespace kestrune::ScheduleStripGeometry {

double x(int minute, double stripWidth) {
    return minute * stripWidth / ClockTime::minutesPerDay;
}

Span piece(int startMinute, int endMinute, double stripWidth) {
    const double start = x(startMinute, stripWidth);
    // On a strip 720 wide, 5 minutes measure 2.5 and are widened to 4.
    return {start, std::max(minimumPieceWidth, x(endMinute, stripWidth) - start)};
}

bool showsName(double pieceWidth) {
    return pieceWidth > nameWidthThreshold;
}

double nowMarkX(int minute, double stripWidth) {
    // At width 720, minute 1440 gives 719, which is held to 718.
    return std::min(stripWidth - nowMarkWidth, std::max(0.0, x(minute, stripWidth) - nowMarkWidth / 2));
}

} // namespace kestrune::ScheduleStripGeometry
