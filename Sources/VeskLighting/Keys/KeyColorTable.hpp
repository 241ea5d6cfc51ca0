#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskLighting/Block/LEDColor.hpp"
#include "VeskLighting/Keys/KeyLED.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <set>
#include <span>
#include <vector>

namespace kestrune {

// The three colour planes of the per-key table, in table order.
KESTRUNE_ENUM(KeyColorPlane, red, green, blue);

// The first byte of a plane; the plane runs for one byte per LED.
constexpr std::size_t planeOffset(KeyColorPlane plane) {
    return static_cast<std::size_t>(plane) * static_cast<std::size_t>(KeyLED::count);
}

// The keyboard's per-key colour table: the red bytes of the 126 LEDs, then their green bytes,
// then their blue bytes.
class KeyColorTable {
public:
    static constexpr std::size_t length = 378;
    static constexpr std::size_t packetCount = 27; // 27 packets of 14 bytes
    using Bytes = std::array<std::uint8_t, length>;
    using Plane = std::span<const std::uint8_t, KeyLED::count>;

    // Refuses any length but 378 with `wrongKeyColorTableLength`.
    static std::expected<KeyColorTable, LightingError> make(std::span<const std::uint8_t> bytes);

    const Bytes& bytes() const { return bytes_; }

    LEDColor color(KeyLED led) const;
    Plane plane(KeyColorPlane plane) const;

    // A copy with those LEDs set and every other byte kept.
    KeyColorTable painting(const std::map<KeyLED, LEDColor>& colors) const;
    // A copy in which every LED outside the set is off.
    KeyColorTable keepingOnly(const std::set<KeyLED>& kept) const;

    // Ascending.
    std::vector<KeyLED> differingLEDs(const KeyColorTable& other) const;
    std::vector<int> differingOffsets(const KeyColorTable& other) const;
    std::vector<KeyLED> litLEDs() const;

    bool operator==(const KeyColorTable&) const = default;

private:
    explicit KeyColorTable(const Bytes& bytes)
        : bytes_(bytes) {}

    void set(KeyLED led, LEDColor color);

    Bytes bytes_;
};

} // namespace kestrune
