/*
 * Checks the screen regions, given as fractions of a screen, and the table that links window
 * commands to them. The named regions are tested first for exact values and shared edges, then
 * each command for its target region, its diagram and its throw direction. Most comparisons are
 * exact on doubles, since neighbouring regions must agree on an edge to the last bit.
 */
#include "VeskRules/Catalog/WindowCommandRegion.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(ScreenRegionTest, NamedRegionsHaveTheirFractionsAndEdges) {
    const ScreenRegion left = ScreenRegion::leftHalf();
    // The order is x, y, width, height, and y grows downwards: bottomRight starts at 0.5, 0.5.
    EXPECT_EQ(left, (ScreenRegion{0, 0, 0.5, 1}));
    EXPECT_EQ(left.maxX(), 0.5);
    EXPECT_EQ(left.maxY(), 1.0);
    EXPECT_EQ(ScreenRegion::bottomRight(), (ScreenRegion{0.5, 0.5, 0.5, 0.5}));

    EXPECT_EQ(ScreenRegion::rightThird().x, 2.0 / 3.0);
    EXPECT_EQ(ScreenRegion::rightThird().width, 1.0 / 3.0);
    EXPECT_EQ(ScreenRegion::rightThird().maxX(), 1.0);
    // One third plus one third must give the very same double as the x of the right third, or the
    // two regions would not meet.
    EXPECT_EQ(ScreenRegion::centerThird().maxX(), ScreenRegion::rightThird().x);

    // A plain sum, not the double nearest 0.95.
    EXPECT_EQ(ScreenRegion::almostFull().maxX(), 0.05 + 0.9);
    EXPECT_NE(ScreenRegion::almostFull().maxX(), 0.95);
    EXPECT_NE(ScreenRegion::full(), ScreenRegion::almostFull());
}

// Each edge is rounded on its own and the widths are the differences: edges at 333, 667 and 1000
// give 333, 334 and 333. Rounding the widths instead would give 333 three times and lose a point.
TEST(ScreenRegionTest, ThirdsOfAScreenTileItWithoutGapsOrOverlaps) {
    // Rounding each edge of a third of 1000 points gives widths 333, 334 and 333.
    const double width = 1000;
    std::vector<long> widths;
    double previousEdge = 0;
    for (const ScreenRegion& third :
         {ScreenRegion::leftThird(), ScreenRegion::centerThird(), ScreenRegion::rightThird()}) {
        EXPECT_EQ(third.x, previousEdge);
        widths.push_back(std::lround(third.maxX() * width) - std::lround(third.x * width));
        previousEdge = third.maxX();
    }
    EXPECT_EQ(widths, (std::vector<long>{333, 334, 333}));
    EXPECT_EQ(ScreenRegion::leftTwoThirds().maxX(), ScreenRegion::rightThird().x);
    EXPECT_EQ(ScreenRegion::rightTwoThirds().x, ScreenRegion::leftThird().maxX());
}

TEST(ScreenRegionTest, EachWindowCommandTargetsItsRegion) {
    using enum WindowCommand;
    using R = ScreenRegion;
    struct Case {
        WindowCommand command;
        // Where the command moves a window, against what its diagram shows. The two differ only
        // for center, which has a picture but no fixed region.
        std::optional<ScreenRegion> region;
        std::optional<ScreenRegion> diagram;
        std::optional<HorizontalSide> side;
    };
    // The throw commands reuse the half regions and add a side; they are the only rows with one.
    const Case cases[] = {
        {leftHalf, R::leftHalf(), R::leftHalf(), {}},
        {rightHalf, R::rightHalf(), R::rightHalf(), {}},
        {topHalf, R::topHalf(), R::topHalf(), {}},
        {bottomHalf, R::bottomHalf(), R::bottomHalf(), {}},
        {topLeft, R::topLeft(), R::topLeft(), {}},
        {topRight, R::topRight(), R::topRight(), {}},
        {bottomLeft, R::bottomLeft(), R::bottomLeft(), {}},
        {bottomRight, R::bottomRight(), R::bottomRight(), {}},
        {leftThird, R::leftThird(), R::leftThird(), {}},
        {centerThird, R::centerThird(), R::centerThird(), {}},
        {rightThird, R::rightThird(), R::rightThird(), {}},
        {leftTwoThirds, R::leftTwoThirds(), R::leftTwoThirds(), {}},
        {rightTwoThirds, R::rightTwoThirds(), R::rightTwoThirds(), {}},
        {maximize, R::full(), R::full(), {}},
        {almostMaximize, R::almostFull(), R::almostFull(), {}},
        {center, {}, ScreenRegion{0.25, 0.2, 0.5, 0.6}, {}},
        {restore, {}, {}, {}},
        {nextDisplay, {}, {}, {}},
        {previousDisplay, {}, {}, {}},
        {throwLeft, R::leftHalf(), R::leftHalf(), HorizontalSide::left},
        {throwRight, R::rightHalf(), R::rightHalf(), HorizontalSide::right},
        {hideApp, {}, {}, {}},
        {quitApp, {}, {}, {}},
    };
    // Ties the table to the enum: a new command without a row stops the test here.
    ASSERT_EQ(std::size(cases), allCases<WindowCommand>().size());
    for (const Case& c : cases) {
        EXPECT_EQ(region(c.command), c.region) << rawValue(c.command);
        EXPECT_EQ(diagramRegion(c.command), c.diagram) << rawValue(c.command);
        EXPECT_EQ(throwDirection(c.command), c.side) << rawValue(c.command);
    }
}

// Raw names are looked up whole and separately for each enum, so "left" is a side but no command,
// and "leftHalf" the reverse.
TEST(ScreenRegionTest, StoredNamesAreExact) {
    EXPECT_EQ(fromRaw<WindowCommand>("leftHalf"), WindowCommand::leftHalf);
    EXPECT_EQ(fromRaw<WindowCommand>("left"), std::nullopt);
    EXPECT_EQ(fromRaw<HorizontalSide>("left"), HorizontalSide::left);
    EXPECT_EQ(fromRaw<HorizontalSide>("leftHalf"), std::nullopt);
    EXPECT_EQ(rawValue(HorizontalSide::right), "right");
}

} // namespace
} // namespace kestrune
