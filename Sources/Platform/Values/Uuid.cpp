/*
 * Converts identifiers between 16 bytes and text, makes random ones and hashes them. Parsing and
 * printing both take the high half of each byte first, so text that was printed reads back as the
 * same bytes.
 */
#include "Platform/Values/Uuid.hpp"

#include "Platform/Unix/RandomBytes.hpp"
#include "Platform/Values/HexDigit.hpp"

#include <span>
#include <string_view>

namespace kestrune {

namespace {

constexpr std::size_t textLength = 36;

constexpr bool isDashPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

} // namespace

// `nibble` counts hexadecimal digits and skips dashes, so it reaches 32 and fills all 16 bytes.
std::optional<Uuid> Uuid::fromString(std::string_view text) {
    if (text.size() != textLength) {
        return std::nullopt;
    }
    Bytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t index = 0; index < textLength; ++index) {
        if (isDashPosition(index)) {
            if (text[index] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const auto value = text::hexDigitValue(text[index]);
        if (!value) {
            return std::nullopt;
        }
        // The digits E then 6 give 0xE0, then 0xE0 | 0x06 = 0xE6. The bytes must start at zero for
        // this.
        bytes[nibble / 2] |= static_cast<std::uint8_t>(nibble % 2 == 0 ? *value << 4 : *value);
        ++nibble;
    }
    return Uuid{bytes};
}

Uuid Uuid::random() {
    Bytes bytes{};
    fillRandomBytes(std::as_writable_bytes(std::span{bytes}));
    // Keeps the low four random bits: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    // Keeps the low six bits: 0xFF becomes 0xBF, so this byte's first digit is 8, 9, A or B.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Uuid{bytes};
}

std::string Uuid::text() const {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    text.reserve(textLength);
    for (std::size_t index = 0; index < bytes_.size(); ++index) {
        // Dashes before these bytes land at text positions 8, 13, 18 and 23, where parsing expects
        // them.
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            text.push_back('-');
        }
        text.push_back(digits[bytes_[index] >> 4]);
        text.push_back(digits[bytes_[index] & 0x0F]);
    }
    return text;
}

} // namespace kestrune

std::size_t std::hash<kestrune::Uuid>::operator()(const kestrune::Uuid& uuid) const noexcept {
    // The bytes are random or distinct by construction; folding them FNV-1a style spreads any of them.
    std::size_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : uuid.bytes()) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}
