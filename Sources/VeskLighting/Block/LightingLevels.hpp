#pragma once

// The two small levels of an effect's settings. A level exists only within its range.

#include "VeskLighting/Protocol/LightingError.hpp"

#include <algorithm>
#include <cstdint>
#include <expected>

namespace kestrune {

class Brightness {
public:
    static constexpr int min = 0;
    static constexpr int max = 9;

    // Refuses a value outside 0 to 9 with `brightnessOutOfRange`.
    static std::expected<Brightness, LightingError> make(int value) {
        if (value < min || value > max) {
            return std::unexpected(LightingError::BrightnessOutOfRange{value});
        }
        return Brightness(value);
    }

    // The nearest level: steps past either end stop there.
    static constexpr Brightness clamped(int value) { return Brightness(std::clamp(value, min, max)); }

    constexpr std::uint8_t level() const { return level_; }

    bool operator==(const Brightness&) const = default;

private:
    constexpr explicit Brightness(int value)
        : level_(static_cast<std::uint8_t>(value)) {}

    std::uint8_t level_;
};

class Speed {
public:
    static constexpr int min = 0;
    static constexpr int max = 4;

    // Refuses a value outside 0 to 4 with `speedOutOfRange`.
    static std::expected<Speed, LightingError> make(int value) {
        if (value < min || value > max) {
            return std::unexpected(LightingError::SpeedOutOfRange{value});
        }
        return Speed(value);
    }

    constexpr std::uint8_t level() const { return level_; }

    bool operator==(const Speed&) const = default;

private:
    constexpr explicit Speed(int value)
        : level_(static_cast<std::uint8_t>(value)) {}

    std::uint8_t level_;
};

} // namespace kestrune
