#pragma once

// The named colours with which the built-in presets light their keys. Declarations may use any
// other colour as well; these are the ones they share.

#include "VeskRules/KeyLights/KeyColor.hpp"

namespace kestrune::PresetPalette {

inline constexpr KeyColor red{0xE5, 0x39, 0x35};
inline constexpr KeyColor orange{0xFF, 0x8A, 0x1F};
inline constexpr KeyColor amber{0xFF, 0xB0, 0x00};
inline constexpr KeyColor yellow{0xFF, 0xD6, 0x0A};
inline constexpr KeyColor lime{0x8B, 0xDC, 0x3C};
inline constexpr KeyColor green{0x2E, 0xCC, 0x71};
inline constexpr KeyColor teal{0x14, 0xB8, 0xA6};
inline constexpr KeyColor cyan{0x22, 0xD3, 0xEE};
inline constexpr KeyColor blue{0x2F, 0x80, 0xFF};
inline constexpr KeyColor indigo{0x5B, 0x6C, 0xFF};
inline constexpr KeyColor purple{0x9B, 0x5C, 0xFF};
inline constexpr KeyColor pink{0xFF, 0x4F, 0xA3};
inline constexpr KeyColor ember{0xC2, 0x5A, 0x10};

} // namespace kestrune::PresetPalette
