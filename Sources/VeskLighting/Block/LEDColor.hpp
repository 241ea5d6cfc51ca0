#pragma once

#include <cstdint>

namespace kestrune {

// The colour of one LED of the per-key table.
struct LEDColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr LEDColor off() { return {}; }

    bool operator==(const LEDColor&) const = default;
};

} // namespace kestrune
