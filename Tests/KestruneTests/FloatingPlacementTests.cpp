#include "Kestrune/Floating/FloatingPlacement.hpp"
#include "Support/RectPrinting.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace kestrune {
namespace {

using namespace FloatingPlacement;

// A laptop (primary) with its top panel, and a taller monitor to its right with a bottom panel.
const std::vector<ScreenArea> twoScreens = {
    {{0, 0, 1440, 900}, {0, 28, 1440, 872}},
    {{1440, -200, 1920, 1200}, {1440, -200, 1920, 1152}},
};

TEST(FloatingPlacement, TheWorkingScreenIsTheOneUnderThePointerElseThePrimaryElseTheFirst) {
    struct Case {
        const char* name;
        std::vector<ScreenArea> screens;
        std::optional<std::size_t> primary;
        double x, y;
        std::optional<Rect> expected;
    };
    const std::vector<Case> cases = {
        {"pointer on the second screen", twoScreens, 0, 2000, 500, twoScreens[1].visibleFrame},
        {"pointer on the primary", twoScreens, 0, 10, 10, twoScreens[0].visibleFrame},
        {"on a right edge, which belongs to the next screen", twoScreens, 0, 1440, 100,
         twoScreens[1].visibleFrame},
        {"pointer nowhere: the primary", twoScreens, 1, -50, -50, twoScreens[1].visibleFrame},
        {"nowhere and no primary: the first", twoScreens, std::nullopt, -50, -50, twoScreens[0].visibleFrame},
        {"no screens", {}, std::nullopt, 0, 0, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(workingArea(each.screens, each.primary, each.x, each.y), each.expected);
    }
}

TEST(FloatingPlacement, HeadsUpCardsSitAtTheirFractionOfTheHeightWithTheMarginHangingBelow) {
    const Rect area{0, 28, 1440, 872};
    // The knob card: its lower edge at 14 % of 872 above the bottom (900), the margin below it.
    EXPECT_EQ(headsUpFrame(area, 268, 172, 0.14), (Rect{586, 900 - 872 * 0.14 + 30 - 172, 268, 172}));
    // The battery card at 30 %.
    EXPECT_EQ(headsUpFrame(area, 304, 184, 0.3), (Rect{568, 900 - 872 * 0.3 + 30 - 184, 304, 184}));
    // A taller panel grows upwards: its lower edge stays put.
    EXPECT_EQ(headsUpFrame(area, 268, 400, 0.14).maxY(), headsUpFrame(area, 268, 172, 0.14).maxY());
    // Fraction 0 puts the card's edge on the bottom, 1 on the top.
    EXPECT_EQ(headsUpFrame(area, 100, 100, 0).maxY(), 900 + 30);
    EXPECT_EQ(headsUpFrame(area, 100, 100, 1).maxY(), 28 + 30);
    // No screen: at the origin, as if on a screen the size of the panel.
    EXPECT_EQ(headsUpFrame(std::nullopt, 100, 80, 0.14), (Rect{0, 80 - 80 * 0.14 + 30 - 80, 100, 80}));
}

TEST(FloatingPlacement, TheDictationCardHangsItsMarginOverTheTopOfTheScreen) {
    EXPECT_EQ(dictationFrame(Rect{1440, -200, 1920, 1152}), (Rect{1440 + 960 - 226, -200 - 16, 452, 340}));
    EXPECT_EQ(dictationFrame(std::nullopt), (Rect{0, 0, 452, 340}));
}

TEST(FloatingPlacement, TheKeyGuideIsCentredAndKeptOnTheScreenUpToItsMargin) {
    const Rect area{100, 0, 1000, 800};
    // Centred, its centre at 58 % of the height above the bottom.
    EXPECT_EQ(keyGuideFrame(area, 600, 400), (Rect{300, 800 - 800 * 0.58 - 200, 600, 400}));
    // Just fits with the margins over the edges.
    EXPECT_EQ(keyGuideFrame(area, 1060, 400).x, 70);
    // Too wide: starts 30 left of the screen.
    EXPECT_EQ(keyGuideFrame(area, 1400, 400).x, 70);
    EXPECT_EQ(keyGuideFrame(std::nullopt, 600, 400), (Rect{0, 400 - 400 * 0.58 - 200, 600, 400}));
}

} // namespace
} // namespace kestrune
