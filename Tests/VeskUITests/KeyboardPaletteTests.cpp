/*
 * Checks that KeyboardPalette converts each listed tone of KeyboardTones into the colour field of
 * the same name. The test fills a KeyboardTones with values that differ from field to field,
 * builds a palette from it and compares the two field by field. A colour taken from the wrong tone
 * therefore shows up as a mismatch.
 */
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Keyboard/Views/KeyboardPalette.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

TEST(KeyboardPaletteTests, EveryColourIsTheToneOfTheSameName) {
    using Pair = std::pair<Tone KeyboardTones::*, QColor KeyboardPalette::*>;
    // Pointers to members let one loop fill the tones and another compare the colours. The loops
    // see just the pairs listed here, so a new palette colour needs its own row and a higher count
    // below.
    const std::vector<Pair> pairs = {
        {&KeyboardTones::caseTop, &KeyboardPalette::caseTop},
        {&KeyboardTones::caseBottom, &KeyboardPalette::caseBottom},
        {&KeyboardTones::caseLipTop, &KeyboardPalette::caseLipTop},
        {&KeyboardTones::caseLipBottom, &KeyboardPalette::caseLipBottom},
        {&KeyboardTones::caseLipGlow, &KeyboardPalette::caseLipGlow},
        {&KeyboardTones::caseHighlight, &KeyboardPalette::caseHighlight},
        {&KeyboardTones::plateTop, &KeyboardPalette::plateTop},
        {&KeyboardTones::plateBottom, &KeyboardPalette::plateBottom},
        {&KeyboardTones::plateEdge, &KeyboardPalette::plateEdge},
        {&KeyboardTones::passiveTop, &KeyboardPalette::passiveTop},
        {&KeyboardTones::passiveBottom, &KeyboardPalette::passiveBottom},
        {&KeyboardTones::passiveSideTop, &KeyboardPalette::passiveSideTop},
        {&KeyboardTones::passiveSideBottom, &KeyboardPalette::passiveSideBottom},
        {&KeyboardTones::passiveLegend, &KeyboardPalette::passiveLegend},
        {&KeyboardTones::activeTop, &KeyboardPalette::activeTop},
        {&KeyboardTones::activeBottom, &KeyboardPalette::activeBottom},
        {&KeyboardTones::activeSideTop, &KeyboardPalette::activeSideTop},
        {&KeyboardTones::activeSideBottom, &KeyboardPalette::activeSideBottom},
        {&KeyboardTones::activeLegend, &KeyboardPalette::activeLegend},
        {&KeyboardTones::activeLabel, &KeyboardPalette::activeLabel},
        {&KeyboardTones::faceHighlight, &KeyboardPalette::faceHighlight},
        {&KeyboardTones::keyShadow, &KeyboardPalette::keyShadow},
        {&KeyboardTones::groundShadow, &KeyboardPalette::groundShadow},
        {&KeyboardTones::knobRimLight, &KeyboardPalette::knobRimLight},
        {&KeyboardTones::knobRimDark, &KeyboardPalette::knobRimDark},
        {&KeyboardTones::knobKnurl, &KeyboardPalette::knobKnurl},
        {&KeyboardTones::backlightTop, &KeyboardPalette::backlightTop},
        {&KeyboardTones::backlightBottom, &KeyboardPalette::backlightBottom},
        {&KeyboardTones::passiveUnderglow, &KeyboardPalette::passiveUnderglow},
        {&KeyboardTones::activeUnderglow, &KeyboardPalette::activeUnderglow},
        {&KeyboardTones::legendGlow, &KeyboardPalette::legendGlow},
        {&KeyboardTones::halo, &KeyboardPalette::halo},
        {&KeyboardTones::underglowStrip, &KeyboardPalette::underglowStrip},
    };
    ASSERT_EQ(pairs.size(), 33u);
    // Each tone differs from every other, its alpha included.
    KeyboardTones tones;
    for (std::size_t index = 0; index < pairs.size(); ++index) {
        // The steps run from 1/40 = 0.025 to 33/40 = 0.825, which keeps all four channels between
        // 0 and 1. If caseTop took the tone of caseBottom, its red would be 0.05 instead of 0.025.
        const double step = static_cast<double>(index + 1) / 40;
        tones.*pairs[index].first = Tone{step, 1 - step, step / 2, 1 - step / 2};
    }
    const KeyboardPalette palette(tones);
    for (const auto& [tone, color] : pairs) {
        EXPECT_EQ(palette.*color, colorOf(tones.*tone))
            << (palette.*color).name(QColor::HexArgb).toStdString();
    }
    // Checks an alpha without going through colorOf, which stands on both sides of the comparison
    // above. underglowStrip is the 33rd pair, so its step is 33/40 and its alpha 1 - 33/80 =
    // 0.5875; adding or moving pairs changes that number. The tolerance covers the rounding to
    // QColor's integer channels.
    EXPECT_NEAR(palette.underglowStrip.alphaF(), 1 - 33.0 / 80, 1e-4);
}

} // namespace
} // namespace kestrune
