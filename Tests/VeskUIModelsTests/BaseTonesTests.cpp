/*
 * Pins down how the base tones of the dark and light sets are built, how an accent colour tints
 * the dark set, and how the accent rules derive readable, hot and fill tones from one accent.
 * Tinting depends on the accent's saturation: none leaves the dark set unchanged, and more of it
 * mixes in a hue shifted toward the shadow. Expected tones are mostly recomputed with hslTone,
 * mixed and hueTowardShadow, so a change to those helpers moves both sides of such a comparison.
 */
#include "VeskUI/Design/BaseTones.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Compares channel by channel with a tolerance, for tones that went through HSL arithmetic. Tones
// copied unchanged are compared with EXPECT_EQ instead.
void expectNear(const Tone& actual, const Tone& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance);
}

TEST(BaseTonesTests, DarkOverlaysAreBuiltFromTheirTint) {
    const BaseTones& dark = BaseTones::dark();
    EXPECT_EQ(dark.overlays, OverlayTones::onDark(Tone::fromHex(0xEBEBF5), Tone::fromHex(0x101012),
                                                  Tone::fromHex(0xB4B4BC), 0.86));
    EXPECT_EQ(dark.overlays.fill, Tone::fromHex(0xEBEBF5, 0.07));
    EXPECT_EQ(dark.status, StatusTones::onDark());
    EXPECT_EQ(BaseTones::light().overlays.fill, Tone::fromHex(0x1D1D22, 0.05));
    EXPECT_EQ(BaseTones::light().surfaces.backdrop.size(), 3u);

    // The tint's own alpha multiplies the overlay's: 0.5 × 0.07 = 0.035 for the fill. The switch
    // track still comes out at 0.7, so it does not follow this tint's alpha.
    OverlayTones halfTint = OverlayTones::onDark(Tone::fromHex(0xFFFFFF, 0.5), Tone::fromHex(0), Tone{}, 0.5);
    EXPECT_DOUBLE_EQ(halfTint.fill.alpha, 0.035);
    EXPECT_DOUBLE_EQ(halfTint.edgeTop.alpha, 0.11);
    EXPECT_DOUBLE_EQ(halfTint.switchTrack.alpha, 0.7);
}

// A grey has saturation 0, so the amount of tint is zero and the whole set must compare equal,
// including the card fill of 0.86.
TEST(BaseTonesTests, GreyAccentLeavesTheDarkSetAlone) {
    BaseTones tinted = BaseTones::tintedDark(Tone::fromHex(0x808080));
    EXPECT_EQ(tinted, BaseTones::dark());
    EXPECT_EQ(tinted.overlays.cardFill, 0.86);
    EXPECT_EQ(tinted.surfaces.backdrop.back(), Tone::fromHex(0x131315));
}

TEST(BaseTonesTests, SaturatedAccentTintsFullyTowardTheShadowedHue) {
    BaseTones tinted = BaseTones::tintedDark(Tone{1, 0, 0, 1});
    expectNear(tinted.surfaces.abyss, hslTone(348, 0.53, 0.033));
    // Literal numbers back up the hslTone comparison above. At lightness 0.033 and saturation 0.53
    // the channels spread 0.035 around 0.033, giving red 0.0505 and green 0.0155.
    expectNear(tinted.surfaces.abyss, Tone{0.0505, 0.0155, 0.0225, 1}, 1e-4);
    expectNear(tinted.text.primary, Tone{1.0, 0.94, 0.952, 1}, 1e-3);
    EXPECT_EQ(tinted.overlays.cardFill, 0.74);
    EXPECT_EQ(tinted.surfaces.backdrop,
              (std::vector<Tone>{tinted.surfaces.raised, tinted.surfaces.base, tinted.surfaces.abyss}));
    EXPECT_EQ(tinted.overlays.switchTrack.alpha, 0.7);
    EXPECT_EQ(tinted.overlays.switchKnob, tinted.text.secondary);
}

TEST(BaseTonesTests, HalfSaturatedAccentTintsHalfway) {
    Tone accent = hslTone(0, 0.45, 0.5);
    ASSERT_NEAR(accent.saturation(), 0.45, 1e-12);
    BaseTones tinted = BaseTones::tintedDark(accent);
    // A saturation of 0.45 gives a mix of 0.5 between the dark tone and the fully tinted one. The
    // card fill does not follow that mix: it is already at 0.74, not midway between 0.86 and 0.74.
    double hue = accent.hueTowardShadow(0.3, 12);
    expectNear(tinted.surfaces.base, BaseTones::dark().surfaces.base.mixed(hslTone(hue, 0.53, 0.059), 0.5));
    EXPECT_EQ(tinted.overlays.cardFill, 0.74);
}

TEST(BaseTonesTests, TintHueMovesAlongTheShorterArc) {
    struct Case {
        double hue, expected;
    };
    // The hue moves 0.3 of the way to 240, by at most 12 degrees. From 230 that is 3, giving 233;
    // from 0 the shorter way is backwards and capped, giving 348. At 60 both ways are 180 long and
    // the hue goes up.
    for (Case c : {Case{0, 348}, Case{30, 18}, Case{230, 233}, Case{240, 240}, Case{60, 72}}) {
        EXPECT_NEAR(hslTone(c.hue, 1, 0.5).hueTowardShadow(0.3, 12), c.expected, 1e-9) << c.hue;
    }
}

TEST(AccentRulesTests, TextAndHot) {
    const SurfaceTones& light = BaseTones::light().surfaces;
    Tone readable = Tone::fromHex(0x0040A0);
    EXPECT_EQ(accent_rules::text(readable, ThemeScheme::light, light), readable);
    // The same accent that passes unchanged on light must be lightened here, until it meets both
    // the lightness floor and the contrast with surfaceHigh.
    Tone bright = accent_rules::text(Tone::fromHex(0x0040A0), ThemeScheme::dark, BaseTones::dark().surfaces);
    EXPECT_GE(bright.lightness(), 0.74 - 1e-9);
    EXPECT_GE(contrastRatio(bright, BaseTones::dark().surfaces.surfaceHigh), 4.6);

    Tone hot = accent_rules::hot(Tone::fromHex(0x007AFF), ThemeScheme::dark);
    EXPECT_NEAR(hot.lightness(), 0.9, 1e-9);
    // Raising the lightness must not give a grey a hue, so its saturation stays exactly 0.
    EXPECT_EQ(accent_rules::hot(Tone::fromHex(0x808080), ThemeScheme::dark).saturation(), 0);
    EXPECT_NEAR(accent_rules::hot(Tone::fromHex(0x003366), ThemeScheme::light).lightness(), 0.7, 1e-9);
}

TEST(AccentRulesTests, FillsUnderDarkTextAndDeepening) {
    Tone pale = Tone::fromHex(0xFFE680);
    auto fills = accent_rules::fillsUnderDarkText(pale);
    EXPECT_EQ(fills.top, pale);
    EXPECT_NEAR(fills.bottom.lightness(), pale.lightness() - 0.06, 1e-9);
    EXPECT_NEAR(fills.bottom.hue(), pale.hue(), 1e-6);
    EXPECT_EQ(fills.text, accent_rules::darkText);
    EXPECT_LE(fills.bottom.luminance(), fills.top.luminance());

    Tone translucent = hslTone(60, 0.8, 0.5);
    translucent.alpha = 0.4;
    // The result is opaque whatever the input's alpha. With 1 and 0 as arguments saturation and
    // lightness come back unchanged, which isolates the hue shift from 60 to 63.5.
    Tone deep = accent_rules::deepened(translucent, 1, 0);
    EXPECT_EQ(deep.alpha, 1);
    EXPECT_NEAR(deep.hue(), 63.5, 1e-6);
    EXPECT_NEAR(deep.saturation(), 0.8, 1e-9);
    EXPECT_NEAR(deep.lightness(), 0.5, 1e-9);
}

} // namespace
} // namespace kestrune
