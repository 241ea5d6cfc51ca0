#pragma once

#include "Platform/Json/Json.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class JsonReader;

// A 24-bit colour of the interface, 0xRRGGBB, written "#RRGGBB".
class RGBColor {
public:
    // Keeps the low 24 bits.
    constexpr explicit RGBColor(std::uint32_t hex)
        : hex_(hex & 0xFFFFFF) {}

    // "#RRGGBB" or "RRGGBB"; the six characters are read as an unsigned hexadecimal number that may
    // carry a sign ("#+12345" is 0x12345, "-00000" is 0). None for anything else.
    static std::optional<RGBColor> fromText(std::string_view text);

    constexpr std::uint32_t hex() const { return hex_; }
    // The channels from 0 to 1.
    constexpr double red() const { return ((hex_ >> 16) & 0xFF) / 255.0; }
    constexpr double green() const { return ((hex_ >> 8) & 0xFF) / 255.0; }
    constexpr double blue() const { return (hex_ & 0xFF) / 255.0; }

    // "#RRGGBB" in upper case, always six digits.
    std::string text() const;

    constexpr bool operator==(const RGBColor&) const = default;

private:
    std::uint32_t hex_;
};

Json encode(RGBColor color);
// A colour text; anything else fails with "Expected a #RRGGBB colour, got <text>".
RGBColor decodeRGBColor(const JsonReader& reader);

} // namespace kestrune

template <> struct std::hash<kestrune::RGBColor> {
    std::size_t operator()(kestrune::RGBColor color) const noexcept { return color.hex(); }
};
