#include "VeskLighting/Keys/KeyLED.hpp"

#include <utility>

namespace kestrune {

std::expected<KeyLED, LightingError> KeyLED::make(int index) {
    if (index < 0 || index >= count) {
        return std::unexpected(LightingError::KeyLEDOutOfRange{index});
    }
    return KeyLED(index);
}

const std::array<KeyLED, KeyLED::count>& KeyLED::all() {
    static constexpr std::array<KeyLED, count> leds = []<int... Index>(std::integer_sequence<int, Index...>) {
        return std::array<KeyLED, count>{KeyLED(Index)...};
    }(std::make_integer_sequence<int, count>{});
    return leds;
}

} // namespace kestrune
