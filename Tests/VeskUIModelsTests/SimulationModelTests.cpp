/*
 * Checks the calculations behind the simulated keyboard lights. Colour and intensity become a
 * clamped light, and a light becomes the colour shown on a key; tables and seeded noise supply
 * further values. The geometry is built from a keyboard layout: its keys are matched row by row
 * with the light keys, which receive coordinates and a place on one path winding through the rows.
 * Much of this is pinned to exact numbers, so a change in a formula shows up here.
 */
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Lights/Simulation/SimulatedLight.hpp"
#include "VeskUI/Lights/Simulation/SimulationGeometry.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace kestrune {
namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(SimulationModelTests, ALightIsItsColourTimesTheClampedIntensity) {
    struct Case {
        SimulationColor color;
        double intensity;
        SimulatedLight light;
    };
    // Intensity is clamped to 0..1 before the product, so 1.7 acts as 1. NaN and infinity both
    // give darkness rather than full light. In the last case 2 × 0.75 = 1.5 becomes 1, NaN becomes
    // 0 and −0.75 becomes 0, while the fourth value keeps the intensity of 0.75.
    const SimulationColor orange{1, 0.5, 0};
    const std::vector<Case> cases = {
        {orange, 0.5, {0.5, 0.25, 0, 0.5}},
        {orange, 1.7, {1, 0.5, 0, 1}},
        {orange, -0.3, {}},
        {orange, notANumber, {}},
        {orange, infinity, {}},
        // A channel out of range is clamped after the product.
        {{2, notANumber, -1}, 0.75, {1, 0, 0, 0.75}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimulatedLight(c.color, c.intensity), c.light) << c.intensity;
    }
    // Scaling applies to the intensity too, and each value is clamped by itself. With a factor of
    // 4, 0.4 gives 1.6 and is cut to 1 while 0.2 gives 0.8, so the hue shifts once a channel is
    // full.
    EXPECT_EQ(SimulatedLight(0.4, 0.2, 0, 0.5).scaled(2), SimulatedLight(0.8, 0.4, 0, 1));
    EXPECT_EQ(SimulatedLight(0.4, 0.2, 0, 0.5).scaled(4), SimulatedLight(1, 0.8, 0, 1));
    // A product that is no number is dark, however large.
    EXPECT_EQ(SimulatedLight(0.4, 0.2, 0, 0.5).scaled(infinity), SimulatedLight());
    EXPECT_EQ(SimulatedLight(0.4, 0.2, 0, 0.5).scaled(notANumber), SimulatedLight());
}

TEST(SimulationModelTests, AKeyShowsTheLightsColourOnceItIsBrighterThanTheThreshold) {
    struct Case {
        SimulatedLight light;
        std::optional<KeyColor> color;
    };
    // Exactly 0.02 still shows nothing. The channels are divided by the light's alpha first, so a
    // faint light shows its full hue: 0.021 / 0.021 = 1 gives 255, and 0.25 / 0.5 = 0.5 gives
    // 127.5. With alpha 1, 0.1 gives 25.5 and rounds to 26.
    const std::vector<Case> cases = {
        {{0.02, 0.02, 0.02, 0.02}, std::nullopt},
        {{0.021, 0, 0, 0.021}, KeyColor{255, 0, 0}},
        {{}, std::nullopt},
        // 0.5 × 255 = 127.5 rounds up.
        {{0.5, 0.25, 0, 0.5}, KeyColor{255, 128, 0}},
        {{0.1, 0.2, 0.3, 1}, KeyColor{26, 51, 77}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.light.keyColor(), c.color) << c.light.alpha;
    }
}

TEST(SimulationModelTests, PaletteWheelAndCalibrationTables) {
    EXPECT_EQ(SimulationColor::fixed(0), (SimulationColor{1.0, 0.05, 0.06}));
    EXPECT_EQ(SimulationColor::fixed(6), (SimulationColor{1, 1, 1}));
    // Index 6 is the last entry. Beyond either end there is no colour, not the nearest one, so
    // callers must handle nullopt.
    EXPECT_EQ(SimulationColor::fixed(7), std::nullopt);
    EXPECT_EQ(SimulationColor::fixed(-1), std::nullopt);

    struct WheelCase {
        double position;
        SimulationColor color;
    };
    // Positions wrap round: 1 is the same as 0, and −0.25 the same as 0.75. Between the six corner
    // colours one channel changes evenly; 0.75 lies halfway from blue at 4/6 to magenta at 5/6, so
    // red is 0.5.
    const std::vector<WheelCase> wheel = {
        {0, {1, 0, 0}},       {1, {1, 0, 0}},          {1.0 / 6, {1, 1, 0}}, {1.0 / 3, {0, 1, 0}},
        {0.5, {0, 1, 1}},     {2.0 / 3, {0, 0, 1}},    {5.0 / 6, {1, 0, 1}}, {0.75, {0.5, 0, 1}},
        {-0.25, {0.5, 0, 1}}, {1.0 / 12, {1, 0.5, 0}},
    };
    for (const WheelCase& c : wheel) {
        const SimulationColor color = SimulationColor::wheel(c.position);
        // Sixths have no exact binary form, hence the tolerance.
        EXPECT_NEAR(color.red, c.color.red, 1e-12) << c.position;
        EXPECT_NEAR(color.green, c.color.green, 1e-12) << c.position;
        EXPECT_NEAR(color.blue, c.color.blue, 1e-12) << c.position;
    }

    struct RateCase {
        int speed;
        double rate;
    };
    // Speeds outside 0 to 4 take the rate of the nearer end: −2 plays at 0.4 and 9 at 2.3.
    for (const RateCase& c :
         std::vector<RateCase>{{-2, 0.4}, {0, 0.4}, {1, 0.7}, {2, 1.0}, {3, 1.55}, {4, 2.3}, {9, 2.3}}) {
        EXPECT_EQ(SimulationCalibration::playbackRate(c.speed), c.rate) << c.speed;
    }
    // The gain is the level divided by 9, held within 0..1: 3 gives 3/9, and 12 gives 1 instead of
    // 12/9.
    EXPECT_EQ(SimulationCalibration::gain(0), 0);
    EXPECT_EQ(SimulationCalibration::gain(3), 3.0 / 9);
    EXPECT_EQ(SimulationCalibration::gain(12), 1);
    EXPECT_EQ(SimulationCalibration::gain(-1), 0);
}

TEST(SimulationModelTests, NoiseIsTheMixedWordOfBothArgumentsAndTheSeed) {
    struct Case {
        std::int64_t a;
        std::int64_t b;
        std::uint64_t seed;
        double value;
    };
    // The values are compared exactly: the noise has to be reproducible, and a change to the
    // mixing would alter them. Negative arguments are valid, and all zeros still give an ordinary
    // value.
    const std::vector<Case> cases = {
        {0, 0, 0, 0.5222862104502518},
        {1, 10, 0, 0.7684143100002545},
        {-1, 2, 0, 0.7042620931461893},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimulationNoise::unit(c.a, c.b, c.seed), c.value) << c.a << ", " << c.b;
    }
    EXPECT_NE(SimulationNoise::unit(0, 0, 1), SimulationNoise::unit(0, 0, 0));
    // The integer's ends wrap rather than overflow.
    const double atEnd = SimulationNoise::unit(std::numeric_limits<std::int64_t>::max(),
                                               std::numeric_limits<std::int64_t>::min(), ~0ULL);
    // The result lies in a half-open range: 0 may occur, 1 may not. Code that scales it to an
    // index relies on that.
    EXPECT_GE(atEnd, 0);
    EXPECT_LT(atEnd, 1);
}

TEST(SimulationModelTests, TheStandardBoardPutsEveryLightKeyOnOneSerpentinePath) {
    const SimulationGeometry& geometry = SimulationGeometry::r38();
    EXPECT_EQ(geometry.lightKeys().size(), 80U);
    EXPECT_FALSE(geometry.lightKeys().contains("knob"));
    // One slot for each place on the path. 80 keys filling all 80 slots means that no two share a
    // place; a sequence out of range would make at() throw.
    std::vector<bool> onPath(80, false);
    for (const LightKey key : allCases<LightKey>()) {
        ASSERT_TRUE(geometry.point(key)) << rawValue(key);
        const SimulatedKeyPoint& point = *geometry.point(key);
        // The geometry's row and index must agree with position(key), or lights would be drawn on
        // the wrong keys.
        EXPECT_EQ((LightKeyPosition{point.row, point.index}), position(key)) << rawValue(key);
        onPath.at(static_cast<std::size_t>(point.sequence)) = true;
    }
    EXPECT_EQ(std::count(onPath.begin(), onPath.end(), true), 80);

    // x and y are fractions of the board, dx and dy distances from its centre in key units: esc
    // has its centre at 0.5, so x is 0.5 / 16 and dx is 0.5 − 8 = −7.5. Column is not the index in
    // the row: f12 has index 12 but column 13.
    struct Case {
        const char* placement;
        LightKey key;
        SimulatedKeyPoint point;
    };
    // The layout is 16 units wide and 6.2 high; its centre is (8, 3.1).
    const std::vector<Case> cases = {
        {"r0-0", LightKey::esc, {0, 0, 0.5 / 16, 0.5 / 6.2, -7.5, -2.6, 0, 0}},
        {"f12", LightKey::f12, {0, 12, 14.0 / 16, 0.5 / 6.2, 6, -2.6, 12, 13}},
        // Row 1 runs right to left: its last key comes first on the path after row 0.
        {"forwardDelete", LightKey::forwardDelete, {1, 14, 15.5 / 16, 1.7 / 6.2, 7.5, 1.7 - 3.1, 13, 14}},
        {"r1-0", LightKey::grave, {1, 0, 0.5 / 16, 1.7 / 6.2, -7.5, 1.7 - 3.1, 27, 0}},
        {"r5-9", LightKey::rightArrow, {5, 8, 15.5 / 16, 5.7 / 6.2, 7.5, 5.7 - 3.1, 71, 14}},
        {"r5-0", LightKey::leftControl, {5, 0, 0.625 / 16, 5.7 / 6.2, -7.375, 5.7 - 3.1, 79, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(geometry.lightKeys().at(c.placement), c.key) << c.placement;
        const SimulatedKeyPoint& point = *geometry.point(c.key);
        EXPECT_EQ(point.row, c.point.row) << c.placement;
        EXPECT_EQ(point.index, c.point.index) << c.placement;
        EXPECT_DOUBLE_EQ(point.x, c.point.x) << c.placement;
        EXPECT_DOUBLE_EQ(point.y, c.point.y) << c.placement;
        EXPECT_DOUBLE_EQ(point.dx, c.point.dx) << c.placement;
        EXPECT_DOUBLE_EQ(point.dy, c.point.dy) << c.placement;
        EXPECT_EQ(point.sequence, c.point.sequence) << c.placement;
        EXPECT_EQ(point.column, c.point.column) << c.placement;
    }
}

// One unit wide, so positions in the test layout can be counted by hand.
KeyboardRowItem plainKey(const char* legend) {
    return KeyboardRowItem::key({legend, 1, KeyRole::passive(), {}});
}

TEST(SimulationModelTests, AKnobMidRowAndSurplusKeysTakeNoLightAndLeaveNoGap) {
    // Row 0 has 13 lights: a knob second, a gap, then 14 more keys.
    KeyboardRowSpec first;
    first.items.push_back(plainKey("a"));
    first.items.push_back(KeyboardRowItem::key({"Knob", 1, KeyRole::knob(), {}}));
    first.items.push_back(KeyboardRowItem::gap(1));
    // With "a" this makes 15 keys for 13 lights, so the last two, r0-15 and r0-16, stay without
    // one.
    for (int key = 0; key < 14; ++key) {
        first.items.push_back(plainKey("k"));
    }
    const KeyboardLayout layout({first, KeyboardRowSpec{{plainKey("b")}, 0}});
    const SimulationGeometry geometry(layout);

    EXPECT_EQ(geometry.lightKeys().size(), 14U);
    EXPECT_FALSE(geometry.lightKeys().contains("knob"));
    // After the knob and the gap the next light of the row comes, at the next index.
    EXPECT_EQ(geometry.lightKeys().at("r0-3"), LightKey::f1);
    // The item number in a placement counts the knob and the gap, the light index does not: r0-3
    // has index 1.
    EXPECT_EQ(geometry.point(LightKey::f1)->index, 1);
    // Three units lie to the left, so the key's centre is at 3.5 of the row's 17 units.
    EXPECT_DOUBLE_EQ(geometry.point(LightKey::f1)->x, 3.5 / 17);
    EXPECT_EQ(geometry.lightKeys().at("r0-14"), LightKey::f12);
    EXPECT_FALSE(geometry.lightKeys().contains("r0-15"));
    EXPECT_FALSE(geometry.lightKeys().contains("r0-16"));
    // The second row is odd: its one key sits at the end of its light row's share of the path.
    EXPECT_EQ(geometry.lightKeys().at("r1-0"), LightKey::grave);
    // The path reserves the full 15 places of the second light row although one key is present: 13
    // + 14 = 27, the same place grave has on the standard board.
    EXPECT_EQ(geometry.point(LightKey::grave)->sequence, 13 + 14);
    // A light key that no placement took has no point, so check the result before using it.
    EXPECT_FALSE(geometry.point(LightKey::q));
    // Lists the keys in layout order, with nullopt for those without a light. The gap has no entry
    // at all, so these positions differ from the item numbers in the placement ids.
    EXPECT_EQ(geometry.placementLights(),
              (std::vector<std::optional<LightKey>>{
                  LightKey::esc, std::nullopt, LightKey::f1, LightKey::f2, LightKey::f3, LightKey::f4,
                  LightKey::f5, LightKey::f6, LightKey::f7, LightKey::f8, LightKey::f9, LightKey::f10,
                  LightKey::f11, LightKey::f12, std::nullopt, std::nullopt, LightKey::grave}));
}

TEST(SimulationModelTests, TheStandardIdsInOrderShareTheStandardGeometry) {
    const KeyboardLayout& standard = KeyboardLayout::r38();
    // Compares addresses, not contents: the standard layout must get the one shared geometry
    // instead of a copy built anew.
    EXPECT_EQ(SimulationGeometry::forLayout(standard).get(), &SimulationGeometry::r38());
    // Another value with the same ids: the standard rows with the space bar narrower.
    std::vector<KeyboardRowSpec> rows = standard.rows();
    for (KeyboardRowItem& item : rows.back().items) {
        // spec() can be null for an item, so that is tested before the legend is read.
        if (item.spec() != nullptr && item.spec()->legend.empty()) {
            item = KeyboardRowItem::key({"", 5, KeyRole::passive(), {}});
        }
    }
    // Key widths do not enter into the match; the ids in their order decide.
    EXPECT_EQ(SimulationGeometry::forLayout(KeyboardLayout(rows)).get(), &SimulationGeometry::r38());
    // One key more moves the ids.
    rows.back().items.push_back(plainKey("extra"));
    EXPECT_NE(SimulationGeometry::forLayout(KeyboardLayout(rows)).get(), &SimulationGeometry::r38());
    // The extra key is taken away again so that the swap of two rows is the one difference left to
    // test.
    rows.back().items.pop_back();
    std::swap(rows.at(1), rows.at(2));
    EXPECT_NE(SimulationGeometry::forLayout(KeyboardLayout(rows)).get(), &SimulationGeometry::r38());
}

} // namespace
} // namespace kestrune
