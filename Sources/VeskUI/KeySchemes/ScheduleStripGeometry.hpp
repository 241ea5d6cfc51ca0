#pragma once

// Where the weekly timeline's strip draws things: minute m of the day lies at m × W / 1440 on a strip
// W points wide, 1440 being its right end. Pieces are never drawn thinner than can be seen, a band's
// name only where it has room, and the now mark always wholly inside the strip.

namespace kestrune {

namespace ScheduleStripGeometry {

inline constexpr double height = 30;
inline constexpr double minimumPieceWidth = 4;
// A piece shows its scheme's name only when wider than this.
inline constexpr double nameWidthThreshold = 46;
inline constexpr double nowMarkWidth = 2;

struct Span {
    double x = 0;
    double width = 0;
    bool operator==(const Span&) const = default;
};

double x(int minute, double stripWidth);
// A band's piece, or a crossing, from its first minute to the minute after it.
Span piece(int startMinute, int endMinute, double stripWidth);
bool showsName(double pieceWidth);
// The now mark's left edge: centred on the minute, held inside the strip at both ends.
double nowMarkX(int minute, double stripWidth);

} // namespace ScheduleStripGeometry

} // namespace kestrune
