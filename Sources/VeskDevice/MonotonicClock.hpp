#pragma once

// The clock of event timestamps: the host tick clock in seconds. The timebase is read once, on
// first use, as it never changes while the program runs.

#include "Platform/Hid/HidTickClock.hpp"
#include "Platform/Hid/HidValue.hpp"

#include <optional>

namespace kestrune {

class MonotonicClock {
public:
    explicit MonotonicClock(const HidTickClock& ticks)
        : ticks_(ticks) {}

    // The value's stamp in seconds; a value the service left unstamped takes the current tick count.
    double timestamp(const HidValue& value);

private:
    const HidTickClock& ticks_;
    std::optional<HidTimebase> timebase_;
};

} // namespace kestrune
