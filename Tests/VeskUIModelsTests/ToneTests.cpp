/*
 * Checks the arithmetic on tones, whose components run from 0 to 1: hex conversion, luminance and
 * contrast, hue and lightness, mixing, layering and packing into RGB. The contrast search builds
 * on the rest: it shifts lightness until a tone reads on one background or on several, and settles
 * for black or white when no lightness will do.
 */
#include "VeskUI/Design/Tone.hpp"

#include <array>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

const Tone toneWhite{1, 1, 1, 1};
const Tone black{0, 0, 0, 1};
const Tone midGrey{0.5, 0.5, 0.5, 1};

TEST(ToneTests, HexRoundTripsAndClampsAlpha) {
    EXPECT_EQ(Tone::fromHex(0x007AFF, 2).alpha, 1);
    EXPECT_EQ(Tone::fromHex(0x007AFF, -1).alpha, 0);
    for (std::uint32_t value : {0x000000u, 0x007AFFu, 0x123456u, 0xFFFFFFu}) {
        EXPECT_EQ(Tone::fromHex(value).hex(), value);
    }
}

TEST(ToneTests, LuminanceAndContrast) {
    EXPECT_DOUBLE_EQ(toneWhite.luminance(), 1);
    EXPECT_DOUBLE_EQ(black.luminance(), 0);
    // The largest possible ratio: (1 + 0.05) / (0 + 0.05) = 21. The order of the arguments makes
    // no difference.
    EXPECT_DOUBLE_EQ(contrastRatio(toneWhite, black), 21);
    EXPECT_DOUBLE_EQ(contrastRatio(black, toneWhite), 21);
}

TEST(ToneTests, HslViewAndRecomposition) {
    EXPECT_EQ(midGrey.hue(), 0);
    EXPECT_EQ(midGrey.saturation(), 0);
    // Grey has no hue and reports 0, which is red, so full saturation at lightness 0.5 gives pure
    // red. An empty argument keeps that component.
    EXPECT_EQ(midGrey.with(1.0, std::nullopt), (Tone{1, 0, 0, 1}));
    EXPECT_EQ((Tone{1, 0, 0, 1}).with(std::nullopt, 0.5), (Tone{1, 0, 0, 1}));
    EXPECT_DOUBLE_EQ((Tone{0, 0, 1, 1}).hue(), 240);
    EXPECT_DOUBLE_EQ((Tone{1, 0, 1, 1}).hue(), 300);
    EXPECT_EQ((Tone{1, 0, 0, 0.3}).with(std::nullopt, 0.25).alpha, 0.3);
}

TEST(ToneTests, HueTowardShadowTakesTheShorterArc) {
    struct Case {
        double hue, expected;
    };
    // The rows turn toward 240, each by the full 3.5 passed in. From 60 both ways are 180 long and
    // the hue goes up; from 0 the shorter way is down, so it wraps to 356.5; at 240 it stays.
    for (Case c : {Case{60, 63.5}, Case{300, 296.5}, Case{240, 240}, Case{0, 356.5}}) {
        Tone tone = hslTone(c.hue, 1, 0.5);
        EXPECT_NEAR(tone.hueTowardShadow(0.12, 3.5), c.expected, 1e-9) << c.hue;
    }
}

TEST(ToneTests, MixingClampsTheFraction) {
    Tone red{1, 0, 0, 1};
    Tone clearBlue{0, 0, 1, 0};
    EXPECT_EQ(red.mixed(clearBlue, 0), red);
    EXPECT_EQ(red.mixed(clearBlue, 2), clearBlue);
    // Alpha is mixed like the colours and does not weight them: blue gets its full half although
    // its tone is transparent.
    EXPECT_EQ(red.mixed(clearBlue, 0.5), (Tone{0.5, 0, 0.5, 0.5}));
}

TEST(ToneTests, EnsuringContrastChangesOnlyLightness) {
    Tone accent = Tone::fromHex(0x007AFF);
    // No ratio is below 1, so each tone already meets it and must come back untouched.
    EXPECT_EQ(accent.ensuringContrast(1, toneWhite), accent);

    Tone readable = accent.ensuringContrast(4.6, toneWhite);
    EXPECT_GE(contrastRatio(readable, toneWhite), 4.6);
    EXPECT_LT(readable.lightness(), accent.lightness());
    EXPECT_NEAR(readable.hue(), accent.hue(), 1e-6);

    // Nothing reaches 21 against mid grey: the better of black and white, opaque.
    Tone fallback = Tone{0.2, 0.4, 0.6, 0.5}.ensuringContrast(21, midGrey);
    // Mid grey has a luminance of about 0.214, so white reaches about 3.98 and black about 5.28:
    // black wins. The alpha of 0.5 is dropped.
    EXPECT_TRUE(fallback == toneWhite || fallback == black);
    EXPECT_EQ(fallback,
              contrastRatio(toneWhite, midGrey) > contrastRatio(black, midGrey) ? toneWhite : black);

    // At lightness 1 nothing lighter exists, so the search goes darker.
    Tone darkBackground = Tone::fromHex(0x101012);
    EXPECT_GE(contrastRatio(toneWhite.ensuringContrast(4.6, toneWhite), toneWhite), 4.6);
    EXPECT_EQ(toneWhite.ensuringContrast(4.6, darkBackground), toneWhite);
}

TEST(ToneTests, LayingOneToneOverAnother) {
    struct Case {
        Tone top, below, expected;
    };
    // In the row of two half-covering layers, alpha is 0.5 + 0.5 × 0.5 = 0.75 and white's share is
    // 0.5 / 0.75 = 2/3. Clear over clear has a total alpha of 0, so dividing by it would give NaN,
    // which EXPECT_NEAR rejects.
    for (const Case& c : {
             Case{Tone{1, 0, 0, 1}, midGrey, Tone{1, 0, 0, 1}},
             Case{Tone{1, 1, 1, 0.25}, black, Tone{0.25, 0.25, 0.25, 1}},
             Case{clearTone, midGrey, midGrey},
             // Two half-covering layers cover three quarters, each at its share.
             Case{Tone{1, 1, 1, 0.5}, Tone{0, 0, 0, 0.5}, Tone{2 / 3.0, 2 / 3.0, 2 / 3.0, 0.75}},
             Case{clearTone, clearTone, clearTone},
         }) {
        const Tone laid = c.top.over(c.below);
        EXPECT_NEAR(laid.red, c.expected.red, 1e-12);
        EXPECT_NEAR(laid.blue, c.expected.blue, 1e-12);
        EXPECT_NEAR(laid.alpha, c.expected.alpha, 1e-12);
    }
}

// An ink must read on every ground a legend crosses: a band from a light to a darker cyan.
TEST(ToneTests, EnsuringContrastOnSeveralBackgrounds) {
    // Black has its lowest ratio on the darker end and white on the lighter one, so an ink has to
    // be judged on both.
    const std::array band{Tone::fromHex(0x40E8F0), Tone::fromHex(0x18A0A8)};
    const Tone white = toneWhite.ensuringContrast(3.5, band);
    for (const Tone& ground : band) {
        EXPECT_GE(contrastRatio(white, ground), 3.5) << ground.hex();
    }
    // Reading on the lighter end alone is not enough.
    EXPECT_LT(contrastRatio(toneWhite.ensuringContrast(3.5, band[0]), band[1]), 3.5);
    EXPECT_EQ(black.ensuringContrast(3.5, band), black);
    // No lightness reads at 21 on both: the better of black and white on the worst of them.
    EXPECT_EQ(midGrey.ensuringContrast(21, band), black);
    // With no background there is nothing to fail, so the tone is returned as it is.
    EXPECT_EQ(midGrey.ensuringContrast(3.5, std::span<const Tone>{}), midGrey);
}

TEST(ToneTests, ColourPacking) {
    // Components are clamped, then rounded: 1.2 becomes FF, -0.1 becomes 00, and 0.5 × 255 = 127.5
    // becomes 80.
    EXPECT_EQ(rgbColorFromComponents(1.2, -0.1, 0.5), RGBColor(0xFF0080));
    // The second argument is the grey level and the third the fraction, which is clamped: 2 acts
    // as 1 and leaves only the grey, here white.
    EXPECT_EQ(mixedTowardGrey(RGBColor(0x336699), 1, 2), RGBColor(0xFFFFFF));
    EXPECT_EQ(mixedTowardGrey(RGBColor(0x336699), 0, 0), RGBColor(0x336699));
    EXPECT_EQ(mixedTowardGrey(RGBColor(0xFFFFFF), 0, 0.5), RGBColor(0x808080));
}

TEST(ToneTests, EqualTonesHashEqually) {
    EXPECT_EQ(std::hash<Tone>{}(Tone::fromHex(0x123456)), std::hash<Tone>{}(Tone::fromHex(0x123456)));
    // Compared by value, not by hash, since unequal tones may share a hash.
    EXPECT_NE(Tone::fromHex(0x123456), Tone::fromHex(0x123456, 0.5));
}

} // namespace
} // namespace kestrune
