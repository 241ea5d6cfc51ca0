#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// The text form of byte lists: upper-case pairs of hexadecimal digits separated by single spaces.
struct LightingHex {
    static std::string format(std::span<const std::uint8_t> bytes);

    // Reads pairs of hexadecimal digits in either case, ignoring white space anywhere; none for an
    // odd number of digits or anything that is not a digit.
    static std::optional<std::vector<std::uint8_t>> parse(std::string_view text);
};

} // namespace kestrune
