#include "VeskUI/Design/ArrowNeighbour.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace kestrune {
namespace {

// Three rows of a keyboard, offset as a keyboard's are, 10 wide a key:
//   [Esc 0][F1 1][F2 2]
//   [`   3][1  4][2  5][Backspace 6 ........]
//   [Tab 7 .....][Q 8][W 9]
const std::vector<Rect> arrowKeyboard = {
    {0, 0, 10, 10},  {20, 0, 10, 10},  {30, 0, 10, 10},                    // Esc, F1, F2
    {0, 14, 10, 10}, {10, 14, 10, 10}, {20, 14, 10, 10}, {30, 14, 20, 10}, // `, 1, 2, Backspace
    {0, 28, 15, 10}, {15, 28, 10, 10}, {25, 28, 10, 10},                   // Tab, Q, W
};

TEST(ArrowNeighbourTests, EachArrowGoesToTheNearestKeyThatWayAndStopsAtTheEdge) {
    using enum ArrowDirection;
    const struct {
        std::size_t from;
        ArrowDirection direction;
        std::optional<std::size_t> to;
    } cases[] = {
        {0, right, 1}, // the gap before F1 is crossed
        {1, left, 0},
        {2, right, std::nullopt},
        {0, left, std::nullopt},
        {0, up, std::nullopt},
        {4, right, 5},
        {5, right, 6}, // into the wide key
        {6, left, 5},
        {6, up, 2}, // up from the wide key to the key above its start
        {3, down, 7},
        {4, down, 8}, // into the offset row: the key below, not the wide one beside
        {8, up, 4},
        {7, up, 3},
        {9, right, std::nullopt},
        {9, down, std::nullopt},
        {1, down, 5}, // F1 over "2"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArrowNeighbour::of(arrowKeyboard, c.from, c.direction), c.to)
            << c.from << " " << static_cast<int>(c.direction);
    }
    EXPECT_EQ(ArrowNeighbour::of(arrowKeyboard, 99, right), std::nullopt);
}

} // namespace
} // namespace kestrune
