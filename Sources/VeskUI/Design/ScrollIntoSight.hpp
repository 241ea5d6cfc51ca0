#pragma once

namespace kestrune {

// Where a scrolled view that shows `shownLength` of its content from `offset` on stands so that the
// span of `length` from `start` shows whole with `room` on either side of it. It moves as little as
// it can: not at all when the span shows so already. A span that with its room is longer than the
// view shows from its start.
double offsetShowing(double offset, double shownLength, double start, double length, double room);

} // namespace kestrune
