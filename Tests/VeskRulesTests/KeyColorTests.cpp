/*
 * Covers a colour value from its text form to its JSON form. Parsing is strict about the digits
 * and lenient about case, the hash and surrounding space, and hex() gives one normal spelling,
 * which is why the tests compare through it. Further cases cover range handling, the packed
 * number, contrast and the preset list. The decoding cases reuse the parser and add where and why
 * a value was refused.
 */
#include "DecodingFixture.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::DecodeRun;

TEST(KeyColor, FromHexAcceptsSixDigitsOfEitherCaseWithOptionalHashAndSpaces) {
    // The last text ends in U+00A0, a no-break space, so trimming has to go beyond ASCII
    // whitespace.
    for (const char* text : {"#ff8a1f", "FF8A1F", "  #Ff8A1f\n", "\t#FF8A1F \u00A0"}) {
        const auto color = KeyColor::fromHex(text);
        ASSERT_TRUE(color.has_value()) << text;
        EXPECT_EQ(color->hex(), "#FF8A1F") << text;
        EXPECT_TRUE(KeyColor::isValidHex(text)) << text;
    }
}

TEST(KeyColor, FromHexRefusesEveryOtherForm) {
    // Several of these come close to passing: a sign in place of a digit, full-width digits that
    // look like ASCII ones, and six valid digits followed by the combining accent U+0301.
    const char* const texts[] = {
        "",       "#",      "#FFF",  "#FF8A1F00",     "0xFF8A1F",     "##FF8A1F", "#FF 8A1F",     "#FF8A1G",
        "+F8A1F", "-F8A1F", "FF8A1", "#ＦＦ８Ａ１Ｆ", "１２３４５６", "#FF8A1F#", "FF8A1F\u0301",
    };
    for (const char* text : texts) {
        EXPECT_EQ(KeyColor::fromHex(text), std::nullopt) << text;
        EXPECT_FALSE(KeyColor::isValidHex(text)) << text;
    }
}

TEST(KeyColor, ValidatedRefusesAndClampedPullsComponentsOutsideTheByteRange) {
    EXPECT_EQ(KeyColor::validated(0, 128, 255), (KeyColor{0, 128, 255}));
    // The components are 64-bit, so 256 and -1 reach the range check as they are instead of
    // wrapping to 0 and 255 first.
    const std::int64_t outOfRange[][3] = {{256, 0, 0}, {0, 256, 0}, {0, 0, 256},
                                          {-1, 0, 0},  {0, -1, 0},  {0, 0, -1}};
    for (const auto& [r, g, b] : outOfRange) {
        EXPECT_EQ(KeyColor::validated(r, g, b), std::nullopt) << r << " " << g << " " << b;
    }
    // -5 becomes 0, 300 becomes 255 (FF) and 128 stays 128 (80).
    EXPECT_EQ(KeyColor::clamped(-5, 300, 128).hex(), "#00FF80");
    EXPECT_EQ(KeyColor::clamped(7, 8, 9), (KeyColor{7, 8, 9}));
}

TEST(KeyColor, TextAndPackedValue) {
    const KeyColor green = KeyColor::spotifyGreen;
    EXPECT_EQ(green.hex(), "#1DB954");
    EXPECT_EQ(green.rgbValue(), 0x1DB954u);
    EXPECT_EQ(green.rgbValue() >> 16, 0x1Du);
    // Shifting binds tighter than masking in C++, so this takes the middle byte: 0x1DB954 >> 8 is
    // 0x1DB9, and the mask leaves 0xB9.
    EXPECT_EQ(green.rgbValue() >> 8 & 0xFF, 0xB9u);
    EXPECT_EQ(green.rgbValue() & 0xFF, 0x54u);
    EXPECT_EQ(KeyColor::black.hex(), "#000000");
    EXPECT_EQ((KeyColor{0x0A, 0xB, 0xC}.hex()), "#0A0B0C");
}

TEST(KeyColor, ContrastFollowsTheSrgbCurve) {
    // The ratio is (1.0 + 0.05) / (0.0 + 0.05) = 21. The lighter colour goes on top, so swapping
    // the two gives the same result.
    EXPECT_DOUBLE_EQ(KeyColor::white.contrastRatio(KeyColor::black), 21.0);
    EXPECT_DOUBLE_EQ(KeyColor::black.contrastRatio(KeyColor::white), 21.0);
    EXPECT_DOUBLE_EQ(KeyColor::white.relativeLuminance(), 1.0);
    EXPECT_DOUBLE_EQ(KeyColor::black.relativeLuminance(), 0.0);
    // 10/255 lies on the linear part of the curve with the 0.04045 threshold.
    EXPECT_NEAR(KeyColor(10, 10, 10).relativeLuminance(), 10.0 / 255.0 / 12.92, 1e-12);
    EXPECT_EQ(KeyColor::fromHex("#FFD60A")->contrastColor(), KeyColor::black);
    EXPECT_EQ(KeyColor::black.contrastColor(), KeyColor::white);
    for (const KeyColorPreset& swatch : keyColorPresets()) {
        EXPECT_EQ(swatch.color.contrastColor(), KeyColor::black) << swatch.id;
    }
}

TEST(KeyColor, SwatchesInPickerOrder) {
    std::vector<std::string> listed;
    for (const KeyColorPreset& swatch : keyColorPresets()) {
        listed.push_back(std::string(swatch.id) + " " + std::string(swatch.sourceName) + " " +
                         swatch.color.hex());
    }
    EXPECT_THAT(listed, ::testing::ElementsAre(
                            "green Verde #1DB954", "red Vermelho #E53935", "orange Laranja #FF8A1F",
                            "yellow Amarelo #FFD60A", "blue Azul #2F80FF", "purple Roxo #9B5CFF",
                            "pink Rosa #FF4FA3", "white Branco #FFFFFF", "cyan Ciano #22D3EE"));
    EXPECT_EQ(keyColorPresets()[0].color, KeyColor::spotifyGreen);
    EXPECT_EQ(keyColorPresets()[7].color, KeyColor::white);
}

TEST(KeyColor, JsonFormIsTheHexText) {
    EXPECT_EQ(encode(KeyColor{0xFF, 0x8A, 0x1F}), Json("#FF8A1F"));

    DecodeRun good(R"(" #ff8a1f ")");
    EXPECT_EQ(decodeKeyColor(good.reader()).hex(), "#FF8A1F");

    DecodeRun bad(R"({"accent": " #12345"})");
    const JsonReader badRoot = bad.reader();
    try {
        decodeKeyColor(badRoot.member("accent"));
        FAIL() << "a malformed colour must fail";
    } catch (const JsonDecodeError& error) {
        EXPECT_EQ(error.kind(), JsonDecodeError::Kind::dataCorrupted);
        EXPECT_EQ(error.path(), "accent");
        // The message quotes the text untrimmed, hence two spaces before the hash: one from the
        // sentence and one from the value.
        EXPECT_EQ(error.detail(), "Expected a #RRGGBB colour, got  #12345");
    }

    DecodeRun number("5");
    EXPECT_THROW(decodeKeyColor(number.reader()), JsonDecodeError);
}

} // namespace
} // namespace kestrune
