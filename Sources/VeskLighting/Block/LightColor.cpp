/*
 * Maps stored colour codes to colours, refusing any code outside the enumeration.
 */
#include "VeskLighting/Block/LightColor.hpp"

namespace kestrune {

std::optional<LightColor> lightColor(std::uint8_t code) {
    if (code >= enumCount<LightColor>) {
        return std::nullopt;
    }
    return static_cast<LightColor>(code);
}

std::expected<LightColor, LightingError> lightColorWithCode(int code) {
    // The range is checked before narrowing, or 256 would become 0 and pass as a colour.
    const auto color = code >= 0 && code <= 0xFF ? lightColor(static_cast<std::uint8_t>(code)) : std::nullopt;
    if (!color) {
        return std::unexpected(LightingError::ColorOutOfRange{code});
    }
    return *color;
}

} // namespace kestrune
