#pragma once

// The host tick clock that stamps HID values. Ticks become nanoseconds through the timebase
// (numerator / denominator), so all stamps share one clock that is unrelated to wall time.

#include <cstdint>

namespace kestrune {

struct HidTimebase {
    std::uint32_t numerator = 1;
    std::uint32_t denominator = 1;

    // Ticks as seconds, in double precision; a zero denominator gives 0.
    double seconds(std::uint64_t ticks) const;

    bool operator==(const HidTimebase&) const = default;
};

class HidTickClock {
public:
    virtual ~HidTickClock() = default;

    virtual std::uint64_t now() const = 0;
    virtual HidTimebase timebase() const = 0;
};

} // namespace kestrune
