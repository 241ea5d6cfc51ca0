#include "VeskUI/Design/ReadingOrder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

ReadingBox control(double x, double y, double width = 40, double height = 20) {
    return {{x, y, width, height}, true, {}};
}

ReadingBox holding(Rect frame, std::vector<ReadingBox> inside) {
    return {frame, false, std::move(inside)};
}

using Paths = std::vector<ReadingOrder::Path>;

struct ReadingCase {
    std::string what;
    ReadingBox page;
    Paths order;
};

// The faults seen on the real pages, each in miniature: a control made after the footer (the
// onboarding's device row), a header whose parts were laid out right to left, a column beside another,
// the profile bar laid over the top of the keyboard's drawing.
TEST(ReadingOrderTests, PagesAreReadRowByRowAndEachBoxWholeBeforeTheNext) {
    const std::vector<ReadingCase> cases{
        {"a control made last is read where it sits",
         holding({0, 0, 600, 400}, {control(10, 10), control(10, 360), control(500, 360), control(10, 150)}),
         {{0}, {3}, {1}, {2}}},
        {"one row, left to right, whatever the heights",
         holding({0, 0, 600, 100},
                 {control(300, 12, 90, 34), control(150, 16, 26, 26), control(10, 10, 130, 40)}),
         {{2}, {1}, {0}}},
        {"a column beside another is read to its end first, even a longer one that starts lower",
         holding({0, 0, 600, 400},
                 {holding({300, 0, 300, 400}, {control(310, 0), control(310, 60)}),
                  holding({0, 0, 200, 400}, {control(10, 40), control(10, 100), control(10, 150)})}),
         {{1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}}},
        {"a box that takes the focus before what it holds; empty boxes are passed",
         {{0, 0, 600, 400},
          false,
          {holding({0, 300, 600, 100}, {}),
           ReadingBox{{0, 0, 600, 200}, true, {control(10, 100), control(10, 10)}}}},
         {{1}, {1, 1}, {1, 0}}},
        {"a box is placed by its controls, not by its reach",
         holding({0, 0, 600, 400}, {holding({0, 0, 600, 400}, {control(10, 150), control(60, 150)}),
                                    holding({0, 20, 600, 40}, {control(10, 30)})}),
         {{1, 0}, {0, 0}, {0, 1}}},
        {"a control laid over a tall column is read by its top",
         holding({0, 0, 600, 400},
                 {holding({0, 0, 600, 400}, {control(10, 150), control(500, 250)}), control(400, 100)}),
         {{1}, {0, 0}, {0, 1}}},
        {"nothing to focus", holding({0, 0, 10, 10}, {holding({0, 0, 5, 5}, {})}), {}},
    };
    for (const ReadingCase& each : cases) {
        EXPECT_EQ(ReadingOrder::of(each.page), each.order) << each.what;
    }
}

} // namespace
} // namespace kestrune
