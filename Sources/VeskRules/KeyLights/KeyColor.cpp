/*
 * Converts a key colour between text, components and one packed number, and measures how well two
 * colours read against each other. Text comes in through fromHex, on which decodeKeyColor rests,
 * and hex writes a form that fromHex reads back. The contrast methods build on relativeLuminance,
 * which weighs linearised components.
 */
#include "VeskRules/KeyLights/KeyColor.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Text/Text.hpp"
#include "Platform/Values/HexDigit.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

constexpr bool isComponent(std::int64_t value) {
    return value >= 0 && value <= 255;
}

// Clamps while the value is still 64 bits wide: 256 gives 255, where narrowing first would wrap it
// to 0.
constexpr std::uint8_t clampedComponent(std::int64_t value) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

// Undoes the sRGB curve, because luminance is a weighted sum of linear light and not of stored
// values. Components up to 10 (10 / 255 is about 0.039) take the straight part near black.
double linearComponent(std::uint8_t component) {
    const double s = component / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// The order of the arguments does not matter. The added 0.05 keeps the divisor above zero for
// black: white against black is 1.05 / 0.05 = 21.
double contrastBetween(double first, double second) {
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

constexpr KeyColorPreset presets[] = {
    {"green", "Verde", {0x1D, 0xB9, 0x54}},    {"red", "Vermelho", {0xE5, 0x39, 0x35}},
    {"orange", "Laranja", {0xFF, 0x8A, 0x1F}}, {"yellow", "Amarelo", {0xFF, 0xD6, 0x0A}},
    {"blue", "Azul", {0x2F, 0x80, 0xFF}},      {"purple", "Roxo", {0x9B, 0x5C, 0xFF}},
    {"pink", "Rosa", {0xFF, 0x4F, 0xA3}},      {"white", "Branco", {0xFF, 0xFF, 0xFF}},
    {"cyan", "Ciano", {0x22, 0xD3, 0xEE}},
};

} // namespace

std::optional<KeyColor> KeyColor::fromHex(std::string_view text) {
    const std::string trimmed = text::trimmed(text);
    std::string_view digits = trimmed;
    if (digits.starts_with('#')) {
        digits.remove_prefix(1);
    }
    // Six ASCII digits are six bytes; any other character (a full-width digit, a combining mark)
    // fails the digit test below.
    if (digits.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        const auto digit = text::hexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        // Each digit pushes the earlier ones up four bits, so "FF8A1F" ends as 0xFF8A1F and splits
        // into 0xFF, 0x8A and 0x1F.
        value = value << 4 | *digit;
    }
    return KeyColor{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8 & 0xFF),
                    static_cast<std::uint8_t>(value & 0xFF)};
}

std::optional<KeyColor> KeyColor::validated(std::int64_t red, std::int64_t green, std::int64_t blue) {
    if (!isComponent(red) || !isComponent(green) || !isComponent(blue)) {
        return std::nullopt;
    }
    return KeyColor{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                    static_cast<std::uint8_t>(blue)};
}

KeyColor KeyColor::clamped(std::int64_t red, std::int64_t green, std::int64_t blue) {
    return KeyColor{clampedComponent(red), clampedComponent(green), clampedComponent(blue)};
}

std::string KeyColor::hex() const {
    return fmt::format("#{:02X}{:02X}{:02X}", red, green, blue);
}

std::uint32_t KeyColor::rgbValue() const {
    return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
}

double KeyColor::relativeLuminance() const {
    return 0.2126 * linearComponent(red) + 0.7152 * linearComponent(green) + 0.0722 * linearComponent(blue);
}

double KeyColor::contrastRatio(KeyColor other) const {
    return contrastBetween(relativeLuminance(), other.relativeLuminance());
}

KeyColor KeyColor::contrastColor() const {
    const double luminance = relativeLuminance();
    // White wins up to a luminance of about 0.179. The preset green has about 0.36, so it gets
    // black.
    return contrastBetween(luminance, 1.0) >= contrastBetween(luminance, 0.0) ? white : black;
}

KeyColor decodeKeyColor(const JsonReader& reader) {
    const std::string text = reader.string();
    if (const auto color = KeyColor::fromHex(text)) {
        return *color;
    }
    // No return follows, so this relies on fail never coming back.
    reader.fail("Expected a #RRGGBB colour, got " + text);
}

Json encode(KeyColor color) {
    return color.hex();
}

std::span<const KeyColorPreset> keyColorPresets() {
    return presets;
}

} // namespace kestrune
