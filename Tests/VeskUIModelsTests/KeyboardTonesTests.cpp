/*
 * Checks the tones a theme gives for drawing a keyboard: how they follow from the look's body,
 * keycap, legend and optional backlight colours. Each test builds a look with lookOf, resolves it
 * into a theme with themeWith, and asks for keyboardTones with two flags, whether the keys are lit
 * and whether the backlight is suppressed. The tests cover the light and dark keycap split,
 * clamping at the extremes, when backlight tones vanish, and legend contrast.
 */
#include "VeskUI/Design/KeyboardTones.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"

#include <array>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

constexpr Tone clear{0, 0, 0, 0};

// The scheme passed to resolve is light for every test, so the mode argument is what separates a
// dark theme from a light one.
ResolvedTheme themeWith(KeyboardLook look, bool glow = true, AppearanceMode mode = AppearanceMode::dark) {
    AppearanceSettings settings = AppearanceSettings::defaults();
    settings.mode = mode;
    settings.glow = glow;
    settings.keyboard = look;
    return ThemeResolver::resolve(settings, ThemeScheme::light, fallbackAccent);
}

// A missing backlight stays nullopt, which is not the same as a black one.
KeyboardLook lookOf(std::uint32_t body, std::uint32_t keycaps, std::uint32_t legends,
                    std::optional<std::uint32_t> backlight = std::nullopt) {
    return {RGBColor(body), RGBColor(keycaps), RGBColor(legends),
            backlight ? std::optional(RGBColor(*backlight)) : std::nullopt};
}

// Gathers the tones that must all be clear when the backlight is off. One left out of this list
// would go unchecked by the test that loops over it.
std::array<Tone, 8> backlightTones(const KeyboardTones& tones) {
    return {tones.caseLipGlow,
            tones.backlightTop,
            tones.backlightBottom,
            tones.passiveUnderglow,
            tones.activeUnderglow,
            tones.legendGlow,
            tones.halo,
            tones.underglowStrip};
}

// For a grey, lightness is the channel value over 255: 128 gives about 0.502 and 127 about 0.498,
// so two neighbouring greys land on either side of the split.
TEST(KeyboardTonesTests, KeycapsAtHalfLightnessAndAboveCountAsLight) {
    // #808080 is just above lightness 0.5, #7F7F7F just below.
    const auto light = themeWith(lookOf(0x2B2D33, 0x808080, 0xFFFFFF)).keyboardTones(true, false);
    EXPECT_EQ(light.faceHighlight, (Tone{1, 1, 1, 0.7}));
    EXPECT_DOUBLE_EQ(light.keyShadow.alpha, 0.28);

    // A grey dark keycap keeps hue 0 and gets a light grey highlight.
    const auto dark = themeWith(lookOf(0x2B2D33, 0x7F7F7F, 0xFFFFFF)).keyboardTones(true, false);
    EXPECT_DOUBLE_EQ(dark.faceHighlight.alpha, 0.42);
    EXPECT_NEAR(dark.faceHighlight.lightness(), 0.855, 1e-12);
    // Exactly 0: lightening a grey must not bring in a tint.
    EXPECT_EQ(dark.faceHighlight.saturation(), 0);
    EXPECT_DOUBLE_EQ(dark.keyShadow.alpha, 0.6);
    EXPECT_EQ(dark.activeTop.saturation(), 0);
}

TEST(KeyboardTonesTests, ExtremeSourcesStayInRange) {
    const auto tones = themeWith(lookOf(0x000000, 0xFFFFFF, 0x000000)).keyboardTones(true, false);
    EXPECT_NEAR(tones.activeTop.lightness(), 0.99, 1e-12); // a white keycap's face is capped below white
    EXPECT_EQ(tones.plateTop, (Tone{0, 0, 0, 1}));
    EXPECT_EQ(tones.plateBottom, (Tone{0, 0, 0, 1}));
    // A black body still gets a case top raised a little above black, while both plate tones stay
    // at 0.
    EXPECT_NEAR(tones.caseTop.lightness(), 0.065, 1e-12);
    EXPECT_EQ(tones.caseLipBottom, (Tone{0, 0, 0, 1})); // lightness below 0 is taken as 0
    EXPECT_DOUBLE_EQ(tones.plateEdge.alpha, 0.7);
    EXPECT_DOUBLE_EQ(tones.knobKnurl.alpha, 0.55);
}

TEST(KeyboardTonesTests, BacklightAppearsOnlyWhenLitAndNotSuppressed) {
    const KeyboardLook lit = lookOf(0x1C1232, 0x1A1128, 0xCF9BFF, 0xA960FA);
    const auto shown = themeWith(lit).keyboardTones(true, false);
    for (const Tone& tone : backlightTones(shown)) {
        EXPECT_GT(tone.alpha, 0);
    }
    // The other three combinations of the two flags; lit and not suppressed is the reference in
    // shown.
    for (auto [isLit, suppressed] : {std::pair{false, false}, {true, true}, {false, true}}) {
        const auto tones = themeWith(lit).keyboardTones(isLit, suppressed);
        for (const Tone& tone : backlightTones(tones)) {
            EXPECT_EQ(tone, clear);
        }
        // Tones outside the backlight group must match the lit reference, so switching the
        // backlight leaves the case and key sides as they were.
        EXPECT_EQ(tones.caseTop, shown.caseTop);
        EXPECT_EQ(tones.passiveSideBottom, shown.passiveSideBottom);
    }
    // Without a backlight of its own the look draws the same whether or not it is suppressed.
    const KeyboardLook unlit = lookOf(0x1C1232, 0x1A1128, 0xCF9BFF);
    EXPECT_EQ(themeWith(unlit).keyboardTones(true, false), themeWith(unlit).keyboardTones(true, true));
    // Legend inks follow whether the keys are lit.
    EXPECT_NE(themeWith(unlit).keyboardTones(true, false).activeLegend,
              themeWith(unlit).keyboardTones(false, false).activeLegend);
}

TEST(KeyboardTonesTests, WithoutGlowTheGlowingBacklightTonesAreClear) {
    const auto tones =
        themeWith(lookOf(0x14202E, 0x1C2B3D, 0xBFE3FF, 0x3FA9FF), false).keyboardTones(true, false);
    EXPECT_EQ(tones.legendGlow, clear);
    EXPECT_EQ(tones.halo, clear);
    EXPECT_EQ(tones.underglowStrip, clear);
    // The case lip, the backlight gradient and the active underglow keep their strength without
    // glow; the three tones above are what it turns off.
    EXPECT_NEAR(tones.caseLipGlow.alpha, 0.7, 1e-12);
    EXPECT_NEAR(tones.backlightTop.alpha, 0.46, 1e-12);
    EXPECT_NEAR(tones.backlightBottom.alpha, 0.15, 1e-12);
    EXPECT_NEAR(tones.activeUnderglow.alpha, 0.62, 1e-12);

    const auto lightHalo =
        themeWith(lookOf(0x14202E, 0x1C2B3D, 0xBFE3FF, 0x3FA9FF), true, AppearanceMode::light)
            .keyboardTones(true, false);
    // The same look with glow on in light mode has a faint halo, where the theme without glow has
    // none.
    EXPECT_NEAR(lightHalo.halo.alpha, 0.12, 1e-12);
    EXPECT_NEAR(lightHalo.groundShadow.alpha, 0.22, 1e-12);
}

TEST(KeyboardTonesTests, LegendInksReadOnTheirKeys) {
    // A dark, a nearly white and a middle grey keycap, so that legends have to move away from
    // their key's colour in both directions.
    for (std::uint32_t keycap : {0x3A3D45u, 0xF7F7F9u, 0x808080u}) {
        // A legend in the keycap's own colour is pushed to a readable contrast.
        const auto tones = themeWith(lookOf(0x2B2D33, keycap, keycap)).keyboardTones(true, false);
        // Contrast is measured against the top of the key's face, not the raw keycap colour. Left
        // in that colour, the legend would have a ratio near 1. The hex output names the failing
        // keycap as it is written in the list.
        EXPECT_GE(contrastRatio(tones.activeLegend, tones.activeTop), 4.6) << std::hex << keycap;
        EXPECT_GE(contrastRatio(tones.activeLabel, tones.activeTop), 3.1) << std::hex << keycap;
    }
}

} // namespace
} // namespace kestrune
