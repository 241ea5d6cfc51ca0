/*
 * Converts a HID value's tick stamp to seconds, taking zero to mean no stamp.
 */
#include "VeskDevice/MonotonicClock.hpp"

namespace kestrune {

double MonotonicClock::timestamp(const HidValue& value) {
    if (!timebase_) {
        timebase_ = ticks_.timebase();
    }
    return timebase_->seconds(value.timestamp != 0 ? value.timestamp : ticks_.now());
}

} // namespace kestrune
