/*
 * Checks the scroll offset that brings a span and the room round it into view by the shortest
 * move, or leaves the view alone when both already show.
 */
#include "VeskUI/Design/ScrollIntoSight.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// A view showing 300 of its content, the span with a room of 4 round it.
TEST(ScrollIntoSightTests, TheViewMovesJustFarEnoughToShowTheSpanAndItsRoom) {
    struct Case {
        const char* what;
        double offset;
        double start;
        double length;
        double expected;
    };
    // Below the view the end decides: 500 + 40 + 4 − 300 = 244. Above it the start does: 20 − 4 =
    // 16. A span of 296 needs 304 with its room, more than 300, so its start wins: 500 − 4 = 496.
    // The result is not held to the content, hence 0 − 4 = −4.
    const Case cases[] = {
        {"shown with its room: unmoved", 100, 150, 40, 100},
        {"room exactly to the bottom edge: unmoved", 100, 356, 40, 100},
        {"the span to the bottom edge, its room past it", 100, 360, 40, 104},
        {"wholly below", 0, 500, 40, 244},
        {"the span at the top edge, its room above it", 100, 100, 40, 96},
        {"wholly above", 400, 20, 40, 16},
        {"the content's very top: the room goes before it", 50, 0, 40, -4},
        {"longer than the view with its room: from its start", 0, 500, 296, 496},
        {"fits with its room to the pixel", 0, 4, 292, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offsetShowing(c.offset, 300, c.start, c.length, 4), c.expected) << c.what;
    }
}

} // namespace
} // namespace kestrune
