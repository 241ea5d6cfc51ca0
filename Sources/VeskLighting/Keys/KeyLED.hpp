#pragma once

#include "VeskLighting/Protocol/LightingError.hpp"

#include <array>
#include <compare>
#include <cstddef>
#include <expected>

namespace kestrune {

// One LED of the per-key colour table, 0 to 125. Only `make` builds one from a number, so every
// KeyLED lies within the table.
class KeyLED {
public:
    static constexpr int count = 126;

    // Refuses a number outside 0 to 125 with `keyLEDOutOfRange`.
    static std::expected<KeyLED, LightingError> make(int index);

    // Every LED, ascending.
    static const std::array<KeyLED, count>& all();

    constexpr int index() const { return index_; }

    auto operator<=>(const KeyLED&) const = default;

private:
    constexpr explicit KeyLED(int index)
        : index_(index) {}

    int index_ = 0;
};

} // namespace kestrune
