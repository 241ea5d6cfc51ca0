/*
 * Scales ticks in double, avoiding 64-bit overflow: 24,000,000 ticks at 125/3 give 1 second.
 */
#include "Platform/Hid/HidTickClock.hpp"

namespace kestrune {

double HidTimebase::seconds(std::uint64_t ticks) const {
    if (denominator == 0) {
        return 0;
    }
    return static_cast<double>(ticks) * static_cast<double>(numerator) / static_cast<double>(denominator) /
           1'000'000'000.0;
}

} // namespace kestrune
