#pragma once

// The value of one hexadecimal digit, for the values whose text is hexadecimal (identifiers,
// colours): ASCII only, so it needs none of the Unicode text helpers.

#include <cstdint>
#include <optional>

namespace kestrune::text {

// The value of a hexadecimal digit of either case; none for any other character.
[[nodiscard]] constexpr std::optional<std::uint8_t> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint8_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

} // namespace kestrune::text
