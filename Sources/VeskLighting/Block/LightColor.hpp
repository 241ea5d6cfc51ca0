#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"

#include <cstdint>
#include <expected>
#include <optional>

namespace kestrune {

// The colour codes of the built-in effects, numbered 0 to 7 in this order.
KESTRUNE_ENUM(LightColor, red, green, blue, yellow, magenta, cyan, white, random);

inline constexpr std::uint8_t colorCode(LightColor color) {
    return static_cast<std::uint8_t>(color);
}

// The colour of a code 0 to 7; none for any other code.
std::optional<LightColor> lightColor(std::uint8_t code);

// The same, refusing a code outside 0 to 7 with `colorOutOfRange`.
std::expected<LightColor, LightingError> lightColorWithCode(int code);

} // namespace kestrune
