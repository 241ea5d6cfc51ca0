/*
 * Links keyboard keys to the LEDs of a 21 × 6 matrix, in both directions, by pairing each layout
 * row of keys with the matrix columns that row occupies. The first lookup builds one shared table
 * holding the cell of each key, the key of each LED and the LEDs left over; later lookups read
 * that table. Going from a key to an LED passes through the key's cell, while the way back is a
 * single array read. How sure the map is of a key comes from two separate lists, which play no
 * part in the lookups.
 */
#include "VeskLighting/Keys/LightKeyLEDMap.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace kestrune {

namespace {

// The matrix columns of each layout row, left to right.
constexpr int row0[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int row1[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr int row2[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr int row3[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
constexpr int row4[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
constexpr int row5[] = {0, 1, 2, 5, 8, 9, 12, 13, 14};
// Pairing goes by place, so a gap in the matrix is a skipped number. Place 12 of row 3 is column
// 13, not 12, and its LED is 13 × 6 + 3 = 81.
constexpr std::array<std::span<const int>, lightKeyRowCount> columnsByRow = {row0, row1, row2,
                                                                             row3, row4, row5};

constexpr LightKey confirmedKeys[] = {LightKey::esc,     LightKey::a,         LightKey::w,
                                      LightKey::s,       LightKey::d,         LightKey::leftArrow,
                                      LightKey::upArrow, LightKey::downArrow, LightKey::rightArrow};

constexpr LightKey uncertain[] = {LightKey::tab,         LightKey::capsLock,  LightKey::leftShift,
                                  LightKey::backspace,   LightKey::backslash, LightKey::enter,
                                  LightKey::rightShift,  LightKey::space,     LightKey::leftControl,
                                  LightKey::leftWin,     LightKey::leftAlt,   LightKey::fn,
                                  LightKey::rightControl};

struct Maps {
    // A key that no layout row lists would keep the default cell, column 0 and row 0.
    std::array<LightKeyLEDMap::MatrixCell, enumCount<LightKey>> cells{};
    // An empty entry means that no key sits on the LED.
    std::array<std::optional<LightKey>, KeyLED::count> keysByLED{};
    std::vector<KeyLED> withoutKey;
};

// Rows stay below 6, so two different cells never share an index; the corners (0, 0) and (20, 5)
// give 0 and 125.
int ledIndex(LightKeyLEDMap::MatrixCell cell) {
    return cell.column * LightKeyLEDMap::MatrixCell::rowCount + cell.row;
}

// The static is filled once and lives until the program ends, which keeps the span from
// ledsWithoutKey valid.
const Maps& maps() {
    static const Maps built = [] {
        Maps all;
        const auto& rows = lightKeyLayoutRows();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // If the two lists differ in length, the extra entries of the longer one stay
            // unpaired.
            const std::size_t paired = std::min(rows[row].size(), columnsByRow[row].size());
            for (std::size_t place = 0; place < paired; ++place) {
                const LightKey key = rows[row][place];
                const LightKeyLEDMap::MatrixCell cell{columnsByRow[row][place], static_cast<int>(row)};
                all.cells[static_cast<std::size_t>(key)] = cell;
                all.keysByLED[static_cast<std::size_t>(ledIndex(cell))] = key;
            }
        }
        // Runs after the pairing is complete, since an LED counts as free only once every row has
        // been placed.
        for (KeyLED led : KeyLED::all()) {
            if (!all.keysByLED[static_cast<std::size_t>(led.index())]) {
                all.withoutKey.push_back(led);
            }
        }
        return all;
    }();
    return built;
}

} // namespace

KeyLED LightKeyLEDMap::led(LightKey key) {
    // Every cell lies within the 21 × 6 matrix, whose LEDs the table covers.
    return *KeyLED::make(ledIndex(matrixCell(key)));
}

std::optional<KeyLED> LightKeyLEDMap::led(KeyControl control) {
    const auto key = lightKey(control);
    return key ? std::optional(led(*key)) : std::nullopt;
}

std::optional<LightKey> LightKeyLEDMap::key(KeyLED led) {
    return maps().keysByLED[static_cast<std::size_t>(led.index())];
}

std::span<const KeyLED> LightKeyLEDMap::ledsWithoutKey() {
    return maps().withoutKey;
}

LightKeyLEDMap::MatrixCell LightKeyLEDMap::matrixCell(LightKey key) {
    return maps().cells[static_cast<std::size_t>(key)];
}

std::span<const LightKey> LightKeyLEDMap::confirmedOnHardware() {
    return confirmedKeys;
}

std::span<const LightKey> LightKeyLEDMap::uncertainKeys() {
    return uncertain;
}

LightKeyLEDConfidence LightKeyLEDMap::confidence(LightKey key) {
    // The confirmed list is searched first and would win if a key stood in both; a key in neither
    // is derived.
    if (std::ranges::find(confirmedKeys, key) != std::end(confirmedKeys)) {
        return LightKeyLEDConfidence::confirmedOnHardware;
    }
    if (std::ranges::find(uncertain, key) != std::end(uncertain)) {
        return LightKeyLEDConfidence::uncertain;
    }
    return LightKeyLEDConfidence::derived;
}

std::map<KeyLED, LEDColor> LightKeyLEDMap::ledColors(const std::map<LightKey, LEDColor>& colors) {
    std::map<KeyLED, LEDColor> byLED;
    for (const auto& [key, color] : colors) {
        // emplace would keep the first colour if two keys led to one LED.
        byLED.emplace(led(key), color);
    }
    return byLED;
}

} // namespace kestrune
