/*
 * Works out in plain numbers the smallest scroll that brings a span into view.
 */
#include "VeskUI/Design/ScrollIntoSight.hpp"

namespace kestrune {

double offsetShowing(double offset, double shownLength, double start, double length, double room) {
    const double first = start - room;
    const double last = start + length + room;
    if (first < offset || last - first > shownLength) {
        return first;
    }
    if (last > offset + shownLength) {
        // With 100 shown from 0, a span from 120 to 140 and room 10, `last` is 150 and the offset
        // becomes 50.
        return last - shownLength;
    }
    return offset;
}

} // namespace kestrune
