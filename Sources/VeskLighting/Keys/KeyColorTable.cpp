#include "VeskLighting/Keys/KeyColorTable.hpp"

#include <algorithm>

namespace kestrune {

namespace {

std::size_t offset(KeyColorPlane plane, KeyLED led) {
    return planeOffset(plane) + static_cast<std::size_t>(led.index());
}

} // namespace

static_assert(KeyColorTable::length == enumCount<KeyColorPlane> * KeyLED::count);

std::expected<KeyColorTable, LightingError> KeyColorTable::make(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != length) {
        return std::unexpected(LightingError::WrongKeyColorTableLength{bytes.size()});
    }
    Bytes table;
    std::ranges::copy(bytes, table.begin());
    return KeyColorTable(table);
}

LEDColor KeyColorTable::color(KeyLED led) const {
    return {bytes_[offset(KeyColorPlane::red, led)], bytes_[offset(KeyColorPlane::green, led)],
            bytes_[offset(KeyColorPlane::blue, led)]};
}

KeyColorTable::Plane KeyColorTable::plane(KeyColorPlane plane) const {
    return Plane(bytes_.data() + planeOffset(plane), KeyLED::count);
}

void KeyColorTable::set(KeyLED led, LEDColor color) {
    bytes_[offset(KeyColorPlane::red, led)] = color.red;
    bytes_[offset(KeyColorPlane::green, led)] = color.green;
    bytes_[offset(KeyColorPlane::blue, led)] = color.blue;
}

KeyColorTable KeyColorTable::painting(const std::map<KeyLED, LEDColor>& colors) const {
    KeyColorTable painted = *this;
    for (const auto& [led, color] : colors) {
        painted.set(led, color);
    }
    return painted;
}

KeyColorTable KeyColorTable::keepingOnly(const std::set<KeyLED>& kept) const {
    KeyColorTable result = *this;
    for (KeyLED led : KeyLED::all()) {
        if (!kept.contains(led)) {
            result.set(led, LEDColor::off());
        }
    }
    return result;
}

std::vector<KeyLED> KeyColorTable::differingLEDs(const KeyColorTable& other) const {
    std::vector<KeyLED> leds;
    for (KeyLED led : KeyLED::all()) {
        if (color(led) != other.color(led)) {
            leds.push_back(led);
        }
    }
    return leds;
}

std::vector<int> KeyColorTable::differingOffsets(const KeyColorTable& other) const {
    std::vector<int> offsets;
    for (std::size_t position = 0; position < length; ++position) {
        if (bytes_[position] != other.bytes_[position]) {
            offsets.push_back(static_cast<int>(position));
        }
    }
    return offsets;
}

std::vector<KeyLED> KeyColorTable::litLEDs() const {
    std::vector<KeyLED> leds;
    for (KeyLED led : KeyLED::all()) {
        if (color(led) != LEDColor::off()) {
            leds.push_back(led);
        }
    }
    return leds;
}

} // namespace kestrune
