/*
 * Checks the board's geometry in key units, then the window geometry that scales it to points. The
 * first tests pin the built-in R38 layout with its frames, roles, ids and order; a small hand-made
 * layout then shows the placing rules, where rows stack downwards and gaps take up width and index
 * numbers. The window tests hand the R38 layout, an area and the height the panel needs to
 * MainWindowLayout, and compare the unit and the three frames derived from them.
 */
#include "Support/RectPrinting.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Window/MainWindowLayout.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// Gives the first placement with the id, so where an id occurs twice, as "knob" does in the
// hand-made layout below, the earlier row wins. An unknown id throws, which fails the test with
// the id as its message instead of reading past the end. The result refers into the layout's
// placements, so the layout must outlive it.
const KeyPlacement& placementWithID(const KeyboardLayout& layout, std::string_view id) {
    const auto& all = layout.placements();
    const auto found = std::ranges::find(all, id, &KeyPlacement::id);
    if (found == all.end()) {
        throw std::out_of_range(std::string(id));
    }
    return *found;
}

TEST(KeyboardLayoutTests, TheR38PlacesEveryKeyWhereTheDrawingAndTheLightsExpectIt) {
    struct Case {
        const char* id;
        const char* legend;
        UnitRect frame;
        KeyRole role;
    };
    using enum KeyControl;
    // Frames are x, y, width and height in key units. F1 at 2 and the three keys after it end at
    // 6, and a quarter gap puts F5 at 6.25. In the bottom row r5-5 ends at 12.5 and r5-7 starts at
    // 13, because the half-unit gap between them uses up index 6.
    const std::vector<Case> cases = {
        {"r0-0", "Esc", {0, 0, 1, 1}, KeyRole::passive()},
        {"f1", "F1", {2, 0, 1, 1}, KeyRole::configurable(f1)},
        {"f5", "F5", {6.25, 0, 1, 1}, KeyRole::configurable(f5)},
        {"f9", "F9", {10.5, 0, 1, 1}, KeyRole::configurable(f9)},
        {"f12", "F12", {13.5, 0, 1, 1}, KeyRole::configurable(f12)},
        {"knob", "Knob", {15, 0, 1, 1}, KeyRole::knob()},
        {"r1-0", "`", {0, 1.2, 1, 1}, KeyRole::passive()},
        {"r1-13", "Backspace", {13, 1.2, 2, 1}, KeyRole::passive()},
        {"forwardDelete", "Del", {15, 1.2, 1, 1}, KeyRole::configurable(forwardDelete)},
        {"r2-0", "Tab", {0, 2.2, 1.5, 1}, KeyRole::passive()},
        {"r2-13", "\\", {13.5, 2.2, 1.5, 1}, KeyRole::passive()},
        {"pageUp", "PgUp", {15, 2.2, 1, 1}, KeyRole::configurable(pageUp)},
        {"r3-12", "Enter", {12.75, 3.2, 2.25, 1}, KeyRole::passive()},
        {"pageDown", "PgDn", {15, 3.2, 1, 1}, KeyRole::configurable(pageDown)},
        {"r4-0", "Shift", {0, 4.2, 2.25, 1}, KeyRole::passive()},
        {"r4-11", "Shift", {12.25, 4.2, 1.75, 1}, KeyRole::passive()},
        {"r4-12", "↑", {14, 4.2, 1, 1}, KeyRole::passive()},
        {"end", "End", {15, 4.2, 1, 1}, KeyRole::configurable(end)},
        {"r5-0", "Ctrl", {0, 5.2, 1.25, 1}, KeyRole::passive()},
        {"r5-3", "", {3.75, 5.2, 6.25, 1}, KeyRole::passive()},
        {"r5-5", "Ctrl", {11.25, 5.2, 1.25, 1}, KeyRole::passive()},
        {"r5-7", "←", {13, 5.2, 1, 1}, KeyRole::passive()},
        {"r5-8", "↓", {14, 5.2, 1, 1}, KeyRole::passive()},
        {"r5-9", "→", {15, 5.2, 1, 1}, KeyRole::passive()},
    };
    const KeyboardLayout& layout = KeyboardLayout::r38();
    for (const Case& c : cases) {
        const KeyPlacement& key = placementWithID(layout, c.id);
        EXPECT_EQ(key.spec.legend, c.legend) << c.id;
        EXPECT_EQ(key.frame, c.frame) << c.id;
        EXPECT_EQ(key.spec.role, c.role) << c.id;
    }
    EXPECT_EQ(placementWithID(layout, "r5-1").spec.pcModifier, PCModifierKey::win);
    EXPECT_EQ(placementWithID(layout, "r5-2").spec.pcModifier, PCModifierKey::alt);
    // Together with the two keys above, a count of two proves that no other key carries a
    // modifier.
    EXPECT_EQ(std::ranges::count_if(layout.placements(),
                                    [](const KeyPlacement& key) { return key.spec.pcModifier.has_value(); }),
              2);
    // Asking twice must give the same object, not an equal copy.
    EXPECT_EQ(&KeyboardLayout::r38(), &layout);
}

TEST(KeyboardLayoutTests, TheR38Has16ConfigurableKeysOneKnobAnd64PassiveKeysWithDistinctIds) {
    const KeyboardLayout& layout = KeyboardLayout::r38();
    EXPECT_EQ(layout.width(), 16);
    // Six rows of height 1 and the 0.2 gap under the top row.
    EXPECT_EQ(layout.height(), 6.2);
    EXPECT_EQ(layout.rows().size(), 6u);
    EXPECT_EQ(layout.placements().size(), 81u);

    std::vector<KeyControl> controls;
    for (const ConfigurableKey& key : layout.configurableKeys()) {
        EXPECT_EQ(key.placement.id, rawValue(key.control));
        EXPECT_EQ(key.placement.spec.legend, label(key.control));
        controls.push_back(key.control);
    }
    // The order counts too: the keys come out as boardKeys() lists them.
    EXPECT_EQ(controls, std::vector(boardKeys().begin(), boardKeys().end()));

    std::vector<std::size_t> passivePerRow(6);
    for (const KeyPlacement& key : layout.passiveKeys()) {
        EXPECT_EQ(key.spec.role, KeyRole::passive());
        // Dropping the fraction of y gives the row: 0 stays 0 and 5.2 becomes 5. This holds while
        // the gaps above a row add up to less than 1.
        ++passivePerRow[static_cast<std::size_t>(key.frame.y)];
    }
    // The sum is 64. Esc is the one passive key of the top row.
    EXPECT_EQ(passivePerRow, (std::vector<std::size_t>{1, 14, 14, 13, 13, 9}));
    ASSERT_TRUE(layout.knob());
    EXPECT_EQ(layout.knob()->id, "knob");
    EXPECT_EQ(layout.knob()->frame, (UnitRect{15, 0, 1, 1}));

    std::set<std::string> ids;
    for (const KeyPlacement& key : layout.placements()) {
        EXPECT_TRUE(ids.insert(key.id).second) << key.id;
    }
    for (const KeyboardRowSpec& row : layout.rows()) {
        // Gaps count here, so that every row ends at the same right edge. Quarter-unit widths such
        // as 2.25 and 1.75 add up without rounding, which allows the exact comparison.
        double width = 0;
        for (const KeyboardRowItem& item : row.items) {
            width += item.width();
        }
        EXPECT_EQ(width, 16);
    }
}

TEST(KeyboardLayoutTests, RowsStackByTheirTopGapsAndGapsCountInWidthsAndIds) {
    const auto key = [](std::string legend, double width, KeyRole role = KeyRole::passive()) {
        return KeyboardRowItem::key({std::move(legend), width, role, {}});
    };
    // Each row is its items and then the gap above it, which counts for the first row as well. The
    // rows start at 0.5, at 0.5 + 1 + 0 = 1.5 and at 1.5 + 1 + 0.25 = 2.75, and the last one ends
    // at 3.75.
    const KeyboardLayout layout({
        {{key("A", 2), KeyboardRowItem::gap(0.5), key("K", 1, KeyRole::knob())}, 0.5},
        {{key("B", 1), key("Press", 1, KeyRole::configurable(KeyControl::knobPress)),
          KeyboardRowItem::gap(3)},
         0},
        {{key("C", 1), key("Second knob", 1, KeyRole::knob())}, 0.25},
    });
    // The widest row sets the width, its trailing gap included: 1 + 1 + 3 = 5, against 3.5 and 2
    // for the others.
    EXPECT_EQ(layout.width(), 5);
    EXPECT_EQ(layout.height(), 3.75);
    std::vector<std::string> ids;
    for (const KeyPlacement& placement : layout.placements()) {
        ids.push_back(placement.id);
    }
    // The role decides the id: a passive key gets its row and index, a configurable key the name
    // of its control, and a knob "knob" whatever its legend. A second knob therefore repeats the
    // id.
    EXPECT_EQ(ids, (std::vector<std::string>{"r0-0", "knob", "r1-0", "knobPress", "r2-0", "knob"}));
    EXPECT_EQ(placementWithID(layout, "knob").frame, (UnitRect{2.5, 0.5, 1, 1}));
    EXPECT_EQ(placementWithID(layout, "r2-0").frame, (UnitRect{0, 2.75, 1, 1}));
    ASSERT_TRUE(layout.knob());
    EXPECT_EQ(layout.knob()->spec.legend, "K");
    ASSERT_EQ(layout.configurableKeys().size(), 1u);
    EXPECT_EQ(layout.configurableKeys().front().control, KeyControl::knobPress);
    // These are A, B and C; the second knob does not turn passive.
    EXPECT_EQ(layout.passiveKeys().size(), 3u);

    // Without rows there is no widest row to take, and both sizes must still come out as 0.
    const KeyboardLayout empty({});
    EXPECT_TRUE(empty.placements().empty());
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), 0);
    EXPECT_FALSE(empty.knob());
}

// Compares with a tolerance, because the frames depend on divisions such as 246 / 7.3 that a
// double cannot hold exactly.
void expectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-9) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-9) << what;
}

TEST(MainWindowLayoutTests, TheUnitFollowsTheTighterSideWithinItsBoundsAndThePanelTakesTheRest) {
    struct Case {
        ItemSize area;
        double unit;
        Rect keyboard, viewSwitch, panel;
        // The height the panel's controls ask for. At 0 a low window cuts the panel, not the
        // keyboard.
        double panelNeed = 0;
    };
    // The unit from the height is max(H - 454, 230) / 7.3, from the width (W - 48) / 16.9.
    const double heightUnit = 246 / 7.3;
    // In the first case the width would allow 992 / 16.9, about 58.7, so the height's 33.7 wins. A
    // keyboard wider than the area stays centred and starts left of 0: in an area 300 wide it
    // measures 405.6 and x is -52.8. With a need of 330, a height of 652 leaves 652 - 134 - 330 =
    // 188 for the keyboard, so the floor of 230 gives way to the panel.
    const std::vector<Case> cases = {
        {{1040, 700},
         heightUnit,
         {(1040 - 16.9 * heightUnit) / 2, 58, 16.9 * heightUnit, 246},
         {24, 318, 992, 32},
         {24, 360, 992, 320}},
        // Narrow: the width would give less than the least unit.
        {{300, 900},
         24,
         {(300 - 16.9 * 24) / 2, 58, 16.9 * 24, 7.3 * 24},
         {24, 247.2, 252, 32},
         {24, 289.2, 252, 590.8}},
        // Huge: the most unit.
        {{3000, 2000},
         62,
         {(3000 - 16.9 * 62) / 2, 58, 16.9 * 62, 7.3 * 62},
         {24, 524.6, 2952, 32},
         {24, 566.6, 2952, 1413.4}},
        // Too low for the fixed heights: the panel has no height left.
        {{1040, 300},
         230 / 7.3,
         {(1040 - 16.9 * 230 / 7.3) / 2, 58, 16.9 * 230 / 7.3, 230},
         {24, 302, 992, 32},
         {24, 344, 992, 0}},
        // No area at all.
        {{0, 0}, 24, {-16.9 * 12, 58, 16.9 * 24, 7.3 * 24}, {24, 247.2, 0, 32}, {24, 289.2, 0, 0}},
        // A 1366 × 768 screen's window: the panel's controls need 330, and the keyboard gives them up.
        {{1120, 652},
         188 / 7.3,
         {(1120 - 16.9 * 188 / 7.3) / 2, 58, 16.9 * 188 / 7.3, 188},
         {24, 260, 1072, 32},
         {24, 302, 1072, 330},
         330},
        // Lower still: the keyboard stops at the least unit and the panel keeps its need below the
        // area's bottom, where the window scrolls.
        {{1120, 500},
         24,
         {(1120 - 16.9 * 24) / 2, 58, 16.9 * 24, 7.3 * 24},
         {24, 247.2, 1072, 32},
         {24, 289.2, 1072, 330},
         330},
    };
    for (const Case& c : cases) {
        const MainWindowLayout layout(c.area, KeyboardLayout::r38(), c.panelNeed);
        const std::string area = std::to_string(c.area.width) + " × " + std::to_string(c.area.height);
        EXPECT_NEAR(layout.metrics.unit, c.unit, 1e-9) << area;
        EXPECT_EQ(layout.metrics.layoutWidth, 16);
        EXPECT_EQ(layout.metrics.layoutHeight, 6.2);
        expectRectNear(layout.keyboardFrame, c.keyboard, "keyboard in " + area);
        expectRectNear(layout.switchFrame, c.viewSwitch, "switch in " + area);
        expectRectNear(layout.panelFrame, c.panel, "panel in " + area);
    }
    // The area below which the window scrolls ends where the last case's panel ends, with its margin.
    EXPECT_NEAR(MainWindowLayout::leastHeight(KeyboardLayout::r38(), 330), 289.2 + 330 + 20, 1e-9);
}

TEST(MainWindowLayoutTests, WheneverTheHeightDecidesTheUnitThePanelKeepsItsHeight) {
    // Neither bound applies in this range: 684 - 454 is just the floor of 230, and 900 gives 446 /
    // 7.3, about 61.1, under the most unit of 62. A width of 4000 would allow a unit above 230, so
    // the height decides throughout.
    for (int height = 684; height <= 900; height += 6) {
        const MainWindowLayout layout({4000, static_cast<double>(height)}, KeyboardLayout::r38());
        ASSERT_GT(layout.metrics.unit, MainWindowLayout::minUnit);
        ASSERT_LT(layout.metrics.unit, MainWindowLayout::maxUnit);
        EXPECT_NEAR(layout.panelFrame.height, 320, 1e-9) << height;
    }
}

} // namespace
} // namespace kestrune
