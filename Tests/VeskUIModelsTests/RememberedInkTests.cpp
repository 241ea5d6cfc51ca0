#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Keyboard/RememberedInk.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// The ink remembered for a cap is the one its colours choose, whether asked the first time, again,
// on the same face with another tint, after a cap of a zero that reads as -0, and after more
// questions than it keeps.
TEST(RememberedInk, IsTheInkTheCapsColoursChoose) {
    const KeyboardTones tones = ResolvedTheme::fallback().keyboardTones(true, true);
    const KeycapColors plain{tones.activeSideTop, tones.activeSideBottom, tones.activeTop, tones.activeBottom,
                             tones.faceHighlight, tones.keyShadow,        clearTone,       std::nullopt};
    KeycapColors tinted = plain;
    tinted.tint = Tone{0.9, 0.85, 0.1, 1};
    KeycapColors negativeZero = tinted;
    negativeZero.tint->blue = -0.0;
    for (const KeycapColors& colors : {plain, tinted, negativeZero, tinted, plain}) {
        for (const Tone& ink : {tones.activeLegend, Tone{1, 1, 1, 0.8}, Tone{0.2, 0.2, 0.2, 1}}) {
            EXPECT_EQ(rememberedReadable(colors, ink), colors.readable(ink));
        }
    }
    for (int step = 0; step <= 5000; ++step) {
        KeycapColors lit = tinted;
        lit.tint->alpha = step / 5000.0;
        const Tone ink = step % 2 == 0 ? tones.activeLegend : Tone{1, 1, 1, 1};
        ASSERT_EQ(rememberedReadable(lit, ink), lit.readable(ink)) << "step " << step;
    }
}

} // namespace
} // namespace kestrune
