#pragma once

#include "Platform/Json/Json.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/LightKey.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

class JsonReader;

// The colour of one key: 24-bit RGB, written "#RRGGBB".
struct KeyColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static const KeyColor black;
    static const KeyColor white;
    static const KeyColor spotifyGreen;

    // Surrounding white space and one leading "#" are ignored; exactly six ASCII hexadecimal digits
    // of either case must remain ("#ff8a1f", "FF8A1F", "  #Ff8A1f\n"). Anything else gives none.
    static std::optional<KeyColor> fromHex(std::string_view text);
    static bool isValidHex(std::string_view text) { return fromHex(text).has_value(); }

    // From components that may lie outside 0-255: `validated` refuses such a component, `clamped`
    // pulls it to the nearest end. Callers pick the one that fits where the numbers come from.
    static std::optional<KeyColor> validated(std::int64_t red, std::int64_t green, std::int64_t blue);
    static KeyColor clamped(std::int64_t red, std::int64_t green, std::int64_t blue);

    // "#RRGGBB" in upper case.
    std::string hex() const;
    // 0x00RRGGBB.
    std::uint32_t rgbValue() const;

    // sRGB relative luminance, 0.0 (black) to 1.0 (white).
    double relativeLuminance() const;
    // 1.0 (equal luminance) to 21.0 (black against white).
    double contrastRatio(KeyColor other) const;
    // White or black, whichever reads better on this colour (white on a tie).
    KeyColor contrastColor() const;

    bool operator==(const KeyColor&) const = default;
};

inline constexpr KeyColor KeyColor::black{0x00, 0x00, 0x00};
inline constexpr KeyColor KeyColor::white{0xFF, 0xFF, 0xFF};
inline constexpr KeyColor KeyColor::spotifyGreen{0x1D, 0xB9, 0x54};

Json encode(KeyColor color);
// Reads one JSON string; anything but a colour fails as corrupt data.
KeyColor decodeKeyColor(const JsonReader& reader);

// One ready colour of the pickers. `sourceName` is Portuguese and is the key of its translation.
struct KeyColorPreset {
    std::string_view id;
    std::string_view sourceName;
    KeyColor color;

    bool operator==(const KeyColorPreset&) const = default;
};

// The nine swatches, in the order the pickers show them.
std::span<const KeyColorPreset> keyColorPresets();

// Colours per bindable control (profiles, schemes, presets) and per board key (styles, themes, and
// a profile's keys that are no control).
using KeyColorMap = std::map<KeyControl, KeyColor>;
using BoardColorMap = std::map<LightKey, KeyColor>;

} // namespace kestrune

template <> struct std::hash<kestrune::KeyColor> {
    std::size_t operator()(kestrune::KeyColor color) const noexcept { return color.rgbValue(); }
};
