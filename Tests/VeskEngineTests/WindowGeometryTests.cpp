/*
 * Checks window placement as plain arithmetic on fixed rectangles, with no desktop behind it.
 * Screens given with y growing upwards become layouts with y growing downwards, and the later
 * tests take such layouts as input. Regions, overlap and tolerance are checked on their own first,
 * then `plan`, which turns a command, a window and the layouts into a target frame. The throw test
 * feeds each plan's frame and mark into the next call, so its steps depend on their order.
 */
#include "Support/RectPrinting.hpp"
#include "VeskEngine/Window/WindowGeometry.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

const DisplayLayout left{1, {0, 0, 1000, 800}, {0, 0, 1000, 800}};
const DisplayLayout right{2, {1000, 0, 1000, 800}, {1000, 0, 1000, 800}};

TEST(WindowGeometry, LayoutsFlipAboutTheFirstScreen) {
    // The first screen's height, 900, is the axis of the flip: new y = 900 - y - height. Its
    // visible frame gives 900 - 0 - 875 = 25, and the second screen 900 - 100 - 800 = 0.
    const auto layouts = DisplayLayout::layouts(
        {{1, {0, 0, 1440, 900}, {0, 0, 1440, 875}}, {2, {1440, 100, 1280, 800}, {1440, 100, 1280, 800}}});
    EXPECT_EQ(layouts[0].frame, (Rect{0, 0, 1440, 900}));
    EXPECT_EQ(layouts[0].visibleFrame, (Rect{0, 25, 1440, 875}));
    EXPECT_EQ(layouts[1].frame, (Rect{1440, 0, 1280, 800}));
}

TEST(WindowGeometry, RegionsShareTheirEdges) {
    const Rect visible{0, 0, 1000, 600};
    EXPECT_EQ(WindowGeometry::frame(ScreenRegion::leftThird(), visible), (Rect{0, 0, 333, 600}));
    // Edges are rounded, not widths: 333.3 becomes 333 and 666.7 becomes 667, so the middle third
    // is 334 wide and no gap or overlap appears.
    EXPECT_EQ(WindowGeometry::frame(ScreenRegion::centerThird(), visible), (Rect{333, 0, 334, 600}));
    EXPECT_EQ(WindowGeometry::frame(ScreenRegion::rightThird(), visible), (Rect{667, 0, 333, 600}));
    // Up to 8 of difference in a value still matches; 8.5 does not.
    EXPECT_TRUE(WindowGeometry::matches({500, 0, 500, 600}, {508, -8, 492, 608}));
    EXPECT_FALSE(WindowGeometry::matches({500, 0, 500, 600}, {508.5, 0, 491.5, 600}));
    EXPECT_EQ(WindowGeometry::centered({0, 0, 2000, 100}, visible), (Rect{0, 250, 1000, 100}));
}

TEST(WindowGeometry, WindowsBelongToTheDisplayTheyOverlapMostOrTheNearest) {
    EXPECT_EQ(WindowGeometry::display({900, 0, 200, 100}, {left, right})->id, 1u) << "equal overlap: first";
    // The window spans 950 to 1150: 50 on the left display, 150 on the right.
    EXPECT_EQ(WindowGeometry::display({950, 0, 200, 100}, {left, right})->id, 2u);
    EXPECT_EQ(WindowGeometry::display({2100, 900, 50, 50}, {left, right})->id, 2u);
    EXPECT_FALSE(WindowGeometry::display({0, 0, 10, 10}, {}).has_value());
}

TEST(WindowGeometry, ThrowsStepThroughStagesAndOnToTheNextDisplay) {
    Rect window{100, 100, 300, 200};
    std::optional<CycleMark> mark;
    // Half, third, two thirds, then the next display, entered at its left half. On the last
    // display two thirds goes back to half.
    const Rect expected[] = {{500, 0, 500, 800},  {667, 0, 333, 800},  {333, 0, 667, 800},
                             {1000, 0, 500, 800}, {1500, 0, 500, 800}, {1667, 0, 333, 800},
                             {1333, 0, 667, 800}, {1500, 0, 500, 800}};
    for (const Rect& step : expected) {
        const auto plan = WindowGeometry::plan(WindowCommand::throwRight, window, {left, right}, true, mark);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->frame, step);
        window = plan->frame;
        mark = plan->mark;
    }
    // A remembered stage is trusted; one of the other side is not.
    EXPECT_EQ(WindowGeometry::plan(WindowCommand::throwRight, {0, 0, 10, 10}, {left}, true,
                                   CycleMark{HorizontalSide::right, ThrowStage::third})
                  ->frame,
              (Rect{333, 0, 667, 800}));
    EXPECT_EQ(WindowGeometry::plan(WindowCommand::throwRight, {0, 0, 10, 10}, {left}, true,
                                   CycleMark{HorizontalSide::left, ThrowStage::half})
                  ->frame,
              (Rect{500, 0, 500, 800}));
}

TEST(WindowGeometry, MovingToAnotherDisplayScalesOrCarries) {
    const DisplayLayout small{1, {0, 0, 1440, 900}, {0, 25, 1440, 875}};
    const DisplayLayout large{2, {1440, 0, 2880, 1750}, {1440, 0, 2880, 1750}};
    const Rect window{100, 100, 800, 600};
    EXPECT_EQ(WindowGeometry::plan(WindowCommand::nextDisplay, window, {small, large}, true, {})->frame,
              (Rect{1640, 150, 1600, 1200}));
    // Unscaled, the window keeps the relative place of its centre: (500, 375) within the small
    // visible frame doubles to (1000, 750), and 1440 + 1000 - 400 = 2040.
    EXPECT_EQ(WindowGeometry::plan(WindowCommand::nextDisplay, window, {small, large}, false, {})->frame,
              (Rect{2040, 450, 800, 600}));
    EXPECT_FALSE(WindowGeometry::plan(WindowCommand::nextDisplay, window, {small}, true, {}).has_value());
    // Wraps around, in left-to-right order.
    const DisplayLayout third{3, {2000, 0, 1000, 800}, {2000, 0, 1000, 800}};
    EXPECT_EQ(
        WindowGeometry::plan(WindowCommand::nextDisplay, {2100, 0, 100, 100}, {third, left, right}, false, {})
            ->frame.x,
        100);
    EXPECT_EQ(WindowGeometry::plan(WindowCommand::previousDisplay, {100, 0, 100, 100}, {third, left, right},
                                   false, {})
                  ->frame.x,
              2100);
}

} // namespace
} // namespace kestrune
