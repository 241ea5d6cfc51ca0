#include "Kestrune/WindowFit.hpp"
#include "Support/RectPrinting.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

constexpr Rect laidOut{0, 0, 1040, 800};
constexpr FrameMargins frame{1, 28, 1, 1};

TEST(WindowFitTests, TheLeastSizeNeverPutsTheFramePastTheFreeArea) {
    struct Case {
        Rect available;
        Rect expected;
    };
    for (const Case& c : {
             // A large screen has room for the whole layout.
             Case{{0, 0, 1920, 1050}, {0, 0, 1040, 800}},
             // A laptop's 1366 × 768 less a panel of 32: lower than the layout.
             Case{{0, 32, 1366, 736}, {0, 0, 1040, 707}},
             Case{{0, 0, 1280, 720}, {0, 0, 1040, 691}},
             // Narrower than the layout too.
             Case{{0, 0, 1024, 600}, {0, 0, 1022, 571}},
         }) {
        EXPECT_EQ(WindowFit::fittedMinimum(laidOut, c.available, frame), c.expected);
    }
}

TEST(WindowFitTests, TheWindowOpensCentredInsideTheFreeAreaAndAMovedOneIsOnlyPulledIn) {
    const Rect available{0, 32, 1366, 736};
    // The default size cut to the room there is, the frame centred on the free area.
    const Rect opened = WindowFit::fittedPlace({0, 0, 1120, 860}, available, frame, true);
    EXPECT_EQ(opened, (Rect{123, 60, 1120, 707}));
    EXPECT_EQ(opened.x - frame.left - available.x, available.maxX() - (opened.maxX() + frame.right));
    EXPECT_EQ(opened.y - frame.top - available.y, available.maxY() - (opened.maxY() + frame.bottom));

    // A frame the user left where it fits stays; one left past an edge comes back inside.
    EXPECT_EQ(WindowFit::fittedPlace({40, 100, 900, 600}, available, frame, false),
              (Rect{40, 100, 900, 600}));
    EXPECT_EQ(WindowFit::fittedPlace({900, 0, 900, 700}, available, frame, false), (Rect{465, 60, 900, 700}));
    EXPECT_EQ(WindowFit::fittedPlace({1400, 900, 1300, 900}, available, frame, false),
              (Rect{65, 60, 1300, 707}));
}

} // namespace
} // namespace kestrune
