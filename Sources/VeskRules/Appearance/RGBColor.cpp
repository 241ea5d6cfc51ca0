/*
 * Reads and writes colours as hexadecimal text; the JSON functions go through the same two
 * conversions.
 */
#include "VeskRules/Appearance/RGBColor.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Values/HexDigit.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrune {

std::optional<RGBColor> RGBColor::fromText(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    // The length is checked before a sign is removed, so a sign takes the place of a digit:
    // "+123456" is refused. It also guarantees that front() below has a character to read.
    if (text.size() != 6) {
        return std::nullopt;
    }
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') {
        text.remove_prefix(1);
    }
    std::uint32_t value = 0;
    for (char c : text) {
        const std::optional<std::uint8_t> digit = text::hexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        // Six digits at most reach 0xFFFFFF, so the value cannot overflow.
        value = value * 16 + static_cast<std::uint32_t>(*digit);
    }
    // An unsigned reader takes a minus sign only before zero.
    if (negative && value != 0) {
        return std::nullopt;
    }
    return RGBColor(value);
}

std::string RGBColor::text() const {
    // Zeros pad the left: 0x12345 becomes "#012345".
    return fmt::format("#{:06X}", hex_);
}

RGBColor decodeRGBColor(const JsonReader& reader) {
    const std::string text = reader.string();
    const std::optional<RGBColor> color = RGBColor::fromText(text);
    if (!color) {
        reader.fail("Expected a #RRGGBB colour, got " + text);
    }
    return *color;
}

Json encode(RGBColor color) {
    return color.text();
}

} // namespace kestrune
