/*
 * Converts between bytes and hexadecimal text. Formatting splits each byte into two digits;
 * parsing first collects all digits as half-bytes and then pairs them, so white space may fall
 * even inside a pair.
 */
#include "VeskLighting/Protocol/LightingHex.hpp"

#include "Platform/Text/Text.hpp"

namespace kestrune {

namespace {

constexpr std::string_view digits = "0123456789ABCDEF";

std::optional<std::uint8_t> digitValue(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return static_cast<std::uint8_t>(c - U'0');
    }
    if (c >= U'A' && c <= U'F') {
        return static_cast<std::uint8_t>(c - U'A' + 10);
    }
    if (c >= U'a' && c <= U'f') {
        return static_cast<std::uint8_t>(c - U'a' + 10);
    }
    return std::nullopt;
}

} // namespace

std::string LightingHex::format(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Two digits and a separator per byte, one character more than the text needs.
    text.reserve(bytes.size() * 3);
    for (std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        // The byte 0x3C gives digits 3 and 12, written as "3C".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> LightingHex::parse(std::string_view text) {
    std::vector<std::uint8_t> nibbles;
    for (char32_t c : text::codePoints(text)) {
        if (text::isWhiteSpace(c)) {
            continue;
        }
        const auto value = digitValue(c);
        if (!value) {
            return std::nullopt;
        }
        nibbles.push_back(*value);
    }
    // A digit would be left without a partner. Empty text passes and yields an empty list, not a
    // failure.
    if (nibbles.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(nibbles.size() / 2);
    for (std::size_t high = 0; high < nibbles.size(); high += 2) {
        // "A5" becomes 10 << 4 | 5, which is 165.
        bytes.push_back(static_cast<std::uint8_t>(nibbles[high] << 4 | nibbles[high + 1]));
    }
    return bytes;
}

} // namespace kestrune
