/*
 * Checks the colour table of the key LEDs, its split into packets and the map between keys and
 * LEDs. A table holds three planes of 126 bytes, red, green and blue, and one LED has the same
 * position in each. Painting and filtering return new tables, which are compared by offset and by
 * LED. The map tests fix known positions, show that it can be read both ways, and cover the LEDs
 * that have no key.
 */
#include "LightingTestValues.hpp"
#include "VeskLighting/Keys/KeyColorPlan.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"
#include "VeskLighting/Keys/LightKeyLEDMap.hpp"
#include "VeskLighting/Keys/LightableKey.hpp"

#include <gtest/gtest.h>
#include <set>

namespace kestrune {
namespace {

using testing::hexOf;

// An index outside 0 to 125 makes value() throw, so a mistyped index fails the test.
KeyLED ledAt(int index) {
    return KeyLED::make(index).value();
}

// Fills all 378 bytes, so each LED gets the same level of red, green and blue.
KeyColorTable tableOf(std::uint8_t fill) {
    return KeyColorTable::make(std::vector<std::uint8_t>(KeyColorTable::length, fill)).value();
}

TEST(KeyLED, Range) {
    EXPECT_EQ(KeyLED::make(126), std::unexpected(LightingError::KeyLEDOutOfRange{126}));
    EXPECT_EQ(KeyLED::make(-1), std::unexpected(LightingError::KeyLEDOutOfRange{-1}));
    EXPECT_EQ(KeyLED::make(125)->index(), 125);
    EXPECT_EQ(KeyLED::all().size(), 126u);
}

TEST(KeyColorTable, RefusesAnyOtherLength) {
    // The length is 3 * 126 = 378, and one byte less or more is refused.
    EXPECT_EQ(KeyColorTable::make(std::vector<std::uint8_t>(377, 0)),
              std::unexpected(LightingError::WrongKeyColorTableLength{377}));
    EXPECT_EQ(KeyColorTable::make(std::vector<std::uint8_t>(379, 0)),
              std::unexpected(LightingError::WrongKeyColorTableLength{379}));
}

TEST(KeyColorTable, PaintingSetsOneByteInEachPlane) {
    const auto dark = tableOf(0);
    const auto painted = dark.painting({{ledAt(85), LEDColor{255, 16, 0}}, {ledAt(0), LEDColor{1, 2, 3}}});
    // LED 85 lies at 85, 126 + 85 = 211 and 252 + 85 = 337. Its blue is 0, as in the dark table,
    // so 337 is absent. LED 0 differs in all three planes: 0, 126 and 252.
    EXPECT_EQ(painted.differingOffsets(dark), (std::vector<int>{0, 85, 126, 211, 252}));
    EXPECT_EQ(painted.bytes()[85], 255);
    EXPECT_EQ(painted.bytes()[211], 16);
    EXPECT_EQ(painted.bytes()[337], 0);
    EXPECT_EQ(painted.color(ledAt(85)), (LEDColor{255, 16, 0}));
    EXPECT_EQ(painted.differingLEDs(dark), (std::vector<KeyLED>{ledAt(0), ledAt(85)}));
    EXPECT_EQ(painted.litLEDs(), (std::vector<KeyLED>{ledAt(0), ledAt(85)}));
    EXPECT_EQ(painted.plane(KeyColorPlane::green)[85], 16);
    EXPECT_EQ(painted.plane(KeyColorPlane::blue)[0], 3);
    EXPECT_EQ(planeOffset(KeyColorPlane::blue), 252u);
}

TEST(KeyColorTable, KeepingOnly) {
    const auto lit = tableOf(0x40);
    // An empty selection means that no LED is kept, not that there is no filter: the whole table
    // goes dark.
    EXPECT_EQ(lit.keepingOnly({}), tableOf(0));
    EXPECT_TRUE(lit.keepingOnly({}).litLEDs().empty());
    const auto kept = lit.keepingOnly({ledAt(7), ledAt(125)});
    EXPECT_EQ(kept.litLEDs(), (std::vector<KeyLED>{ledAt(7), ledAt(125)}));
    // LED 125 is the last of each plane, so its bytes at 125, 251 and 377 test the upper edge.
    EXPECT_EQ(kept.color(ledAt(125)), (LEDColor{0x40, 0x40, 0x40}));
}

TEST(KeyColorPlan, TwentySevenPacketsPlaneByPlane) {
    std::vector<std::uint8_t> bytes(KeyColorTable::length);
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        // Each byte holds its own offset modulo 256, so a payload shows which part of the table it
        // came from.
        bytes[offset] = static_cast<std::uint8_t>(offset);
    }
    const auto packets = KeyColorPlan::writePackets(KeyColorTable::make(bytes).value());
    // 378 / 14 = 27 with no remainder, and 126 / 14 = 9, so a packet never mixes two planes.
    ASSERT_EQ(packets.size(), 27u);
    // Checksums added by hand: 0x13 + 0x02 + 0x1B + index + 0x0E + the fourteen payload bytes.
    EXPECT_EQ(hexOf(packets[0].bytes()), "13 02 1B 00 0E 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 99");
    // Packet 9 opens the green plane at offset 126, or 0x7E. Packet 26 starts at 364, which wraps
    // to 0x6C. The checksum keeps the low byte of the sum: for packet 9 that is 1926, or 0x786,
    // hence 86.
    EXPECT_EQ(hexOf(packets[9].bytes()), "13 02 1B 09 0E 7E 7F 80 81 82 83 84 85 86 87 88 89 8A 8B 86");
    EXPECT_EQ(hexOf(packets[26].bytes()), "13 02 1B 1A 0E 6C 6D 6E 6F 70 71 72 73 74 75 76 77 78 79 9B");
    for (std::size_t index = 0; index < packets.size(); ++index) {
        EXPECT_EQ(packets[index].command(), LightingCommand::writeKeyColors);
        EXPECT_EQ(packets[index].total(), 27);
        EXPECT_EQ(packets[index].index(), index);
        EXPECT_EQ(packets[index].sub(), 0);
        EXPECT_EQ(packets[index].payload().size(), 14u);
        EXPECT_EQ(packets[index].payload().front(), static_cast<std::uint8_t>(index * 14));
    }
}

TEST(LightKeyLEDMap, LEDsOfTheBoardKeys) {
    struct Row {
        LightKey key;
        int led;
    };
    const Row rows[] = {
        {LightKey::esc, 0},
        {LightKey::f1, 12},
        {LightKey::f12, 78},
        {LightKey::grave, 1},
        {LightKey::forwardDelete, 85},
        {LightKey::tab, 2},
        {LightKey::pageUp, 86},
        {LightKey::quote, 69},
        {LightKey::enter, 81},
        {LightKey::pageDown, 87},
        {LightKey::rightShift, 70},
        {LightKey::upArrow, 82},
        {LightKey::end, 88},
        {LightKey::leftControl, 5},
        {LightKey::space, 35},
        {LightKey::fn, 53},
        {LightKey::rightControl, 59},
        {LightKey::leftArrow, 77},
        {LightKey::rightArrow, 89},
    };
    // Looking up both ways shows that the two directions of the map agree for these keys.
    for (const Row& row : rows) {
        EXPECT_EQ(LightKeyLEDMap::led(row.key).index(), row.led) << rawValue(row.key);
        EXPECT_EQ(LightKeyLEDMap::key(ledAt(row.led)), row.key);
    }
    // The LED numbers fit columns of six: 5 * 6 + 5 = 35, the LED of the space key.
    EXPECT_EQ(LightKeyLEDMap::matrixCell(LightKey::space), (LightKeyLEDMap::MatrixCell{5, 5}));
}

TEST(LightKeyLEDMap, EveryKeyHasItsOwnLEDAndFortySixLEDsHaveNone) {
    std::set<KeyLED> used;
    for (LightKey key : allCases<LightKey>()) {
        // A set drops duplicates, so two keys sharing an LED would bring the count below 80.
        used.insert(LightKeyLEDMap::led(key));
    }
    EXPECT_EQ(used.size(), 80u);

    // Ten gaps among the keys plus the 36 LEDs from 90 to 125 make 46, and 46 + 80 gives all 126.
    std::vector<int> expected = {6, 23, 29, 41, 47, 65, 71, 75, 76, 84};
    for (int led = 90; led <= 125; ++led) {
        expected.push_back(led);
    }
    std::vector<int> withoutKey;
    for (KeyLED led : LightKeyLEDMap::ledsWithoutKey()) {
        withoutKey.push_back(led.index());
        EXPECT_EQ(LightKeyLEDMap::key(led), std::nullopt);
    }
    EXPECT_EQ(withoutKey, expected);
}

TEST(LightKeyLEDMap, ControlsAndLightableKeys) {
    // A control need not have a light: the knob press maps to no LED.
    EXPECT_EQ(LightKeyLEDMap::led(KeyControl::knobPress), std::nullopt);
    EXPECT_EQ(LightKeyLEDMap::led(KeyControl::forwardDelete), ledAt(85));
    EXPECT_EQ(led(LightableKey::delete_), ledAt(85));
    // The enumerator has an underscore because delete is a C++ keyword, but its stored text does
    // not. The name forwardDelete belongs to the other key type and is not accepted here.
    EXPECT_EQ(rawValue(LightableKey::delete_), "delete");
    EXPECT_EQ(fromRaw<LightableKey>("delete"), LightableKey::delete_);
    EXPECT_EQ(fromRaw<LightableKey>("forwardDelete"), std::nullopt);
    EXPECT_EQ(lightKey(LightableKey::pageDown), LightKey::pageDown);

    // F1 to F12 step by six from 12 to 78, followed by delete, page up, page down and end. The
    // loop pairs by position, so the order of the lightable keys and of the board keys has to
    // match this list.
    const int expected[] = {12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 85, 86, 87, 88};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const LightableKey key = allCases<LightableKey>()[i];
        EXPECT_EQ(led(key).index(), expected[i]) << rawValue(key);
        EXPECT_EQ(LightKeyLEDMap::led(boardKeys()[i]), led(key));
    }
}

TEST(LightKeyLEDMap, ConfidenceAndColoursByLED) {
    EXPECT_EQ(LightKeyLEDMap::confidence(LightKey::space), LightKeyLEDConfidence::uncertain);
    EXPECT_EQ(LightKeyLEDMap::confidence(LightKey::w), LightKeyLEDConfidence::confirmedOnHardware);
    EXPECT_EQ(LightKeyLEDMap::confidence(LightKey::q), LightKeyLEDConfidence::derived);
    EXPECT_EQ(LightKeyLEDMap::confirmedOnHardware().size(), 9u);
    EXPECT_EQ(LightKeyLEDMap::uncertainKeys().size(), 13u);

    const LEDColor red{255, 0, 0};
    // A key set to off keeps its entry in the result, so it can be told apart from a key that was
    // not mentioned.
    const auto byLED = LightKeyLEDMap::ledColors({{LightKey::esc, red}, {LightKey::end, LEDColor::off()}});
    EXPECT_EQ(byLED, (std::map<KeyLED, LEDColor>{{ledAt(0), red}, {ledAt(88), LEDColor::off()}}));
}

} // namespace
} // namespace kestrune
