/*
 * Pins down the text and JSON forms of colours, appearance settings and profile styles. Values go
 * out through encode() and come back through decoders that read a parsed tree by way of a
 * JsonReader and a DecodeContext. The cases mark where reading is forgiving, such as a missing
 * flag or an unknown type design, and where it throws JsonDecodeError.
 */
#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Appearance/AppearanceSettings.hpp"
#include "VeskRules/ProfileStyle.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

// The tree and context are named locals so that both outlive the reader during the decode; value()
// expects text that parses.
template <class Decode> auto decoded(Decode decode, std::string_view text) {
    const Json tree = parseJson(text).value();
    DecodeContext context;
    return decode(JsonReader(tree, context));
}

TEST(RGBColorTest, KeepsTwentyFourBitsAndWritesSixUpperCaseDigits) {
    // The top eight bits are dropped: 0xFFFFFFFF becomes 0xFFFFFF.
    EXPECT_EQ(RGBColor(0xFFFFFFFF).hex(), 0xFFFFFFU);
    EXPECT_EQ(RGBColor(0x00AB01).text(), "#00AB01");
    EXPECT_EQ(RGBColor(0x0000FF).red(), 0.0);
    EXPECT_EQ(RGBColor(0x0000FF).blue(), 1.0);
}

TEST(RGBColorTest, ReadsColourTexts) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> hex;
    };
    // One leading # is optional, and six characters must remain. A sign counts as one of the six:
    // "#+12345" gives 0x12345 and "-00000" gives 0, while "#-00001" is negative and fails. In
    // "##12345" the second # stays among the six and is no hex digit.
    const Case cases[] = {
        {"#A960FA", 0xA960FA},
        {"#a960fa", 0xA960FA},
        {"a960fa", 0xA960FA},
        {"#+12345", 0x12345},
        {"-00000", 0},
        {"#-00001", std::nullopt},
        {"#FFF", std::nullopt},
        {"#1234567", std::nullopt},
        {"##12345", std::nullopt},
        {"#12345G", std::nullopt},
        {"", std::nullopt},
        {" 12345", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto color = RGBColor::fromText(c.text);
        EXPECT_EQ(color ? std::optional(color->hex()) : std::nullopt, c.hex) << c.text;
        const Json tree = std::string(c.text);
        DecodeContext context;
        if (!c.hex) {
            try {
                decodeRGBColor(JsonReader(tree, context));
                ADD_FAILURE() << c.text;
            } catch (const JsonDecodeError& error) {
                EXPECT_EQ(error.detail(), std::string("Expected a #RRGGBB colour, got ") + c.text);
            }
        }
    }
}

TEST(AppearanceSettingsTest, FileFormRoundTripsAndDefaultsTheFollowFlag) {
    const AppearancePreset& neon = AppearancePreset::all()[1];
    DecodeContext context;
    const Json written = encode(neon.settings);
    EXPECT_EQ(written.at("accent"), "#A960FA");
    EXPECT_EQ(decodeAppearanceSettings(JsonReader(written, context)), neon.settings);
    EXPECT_EQ(AppearancePreset::all()[0].settings, AppearanceSettings::defaults());
    EXPECT_EQ(encode(KeyboardLook::graphite()).size(), 3U);

    // The absent follow flag reads as false, a null accent as no colour, and the unknown key
    // "extra" is ignored. The colours match the preset despite lower case or a missing #.
    const auto settings = decoded(decodeAppearanceSettings,
                                  R"({"mode": "dark", "glow": true, "accent": null, "extra": 1,
            "keyboard": {"caseColor": "#111214", "keycapColor": "1B1C20", "legendColor": "#d8d9de"}})");
    EXPECT_FALSE(settings.keyboardFollowsLights);
    EXPECT_EQ(settings.accent, std::nullopt);
    EXPECT_EQ(settings.keyboard, KeyboardLook::presets()[3].look);

    // In order, these lack "glow", lack "keyboard", and spell the mode with a capital, which the
    // exact match refuses.
    for (
        const char* broken :
        {R"({"mode": "dark", "keyboard": {"caseColor": "#111214", "keycapColor": "#1B1C20", "legendColor": "#D8D9DE"}})",
         R"({"mode": "dark", "glow": false})",
         R"({"mode": "Dark", "glow": false, "keyboard": {"caseColor": "#111214", "keycapColor": "#1B1C20",
              "legendColor": "#D8D9DE"}})"}) {
        EXPECT_THROW(decoded(decodeAppearanceSettings, broken), JsonDecodeError) << broken;
    }
}

TEST(ProfileStyleTest, ReadsTheTypeDesignLeniently) {
    EXPECT_TRUE(ProfileStyle{}.isDefault());
    EXPECT_FALSE((ProfileStyle{RGBColor(1), ProfileTypeDesign::standard}).isDefault());
    EXPECT_FALSE((ProfileStyle{std::nullopt, ProfileTypeDesign::serif}).isDefault());
    EXPECT_EQ(encode(ProfileStyle{}), Json({{"typeDesign", "standard"}}));

    EXPECT_EQ(decoded(decodeProfileStyle, "{}"), ProfileStyle{});
    // An unknown design string falls back to standard, so "Serif" does not become serif.
    EXPECT_EQ(decoded(decodeProfileStyle, R"({"typeDesign": "Serif"})").typeDesign,
              ProfileTypeDesign::standard);
    EXPECT_EQ(decoded(decodeProfileStyle, R"({"typeDesign": "cursive"})").typeDesign,
              ProfileTypeDesign::standard);
    EXPECT_EQ(decoded(decodeProfileStyle, R"({"typeDesign": "serif", "accent": "#3FA9FF"})"),
              (ProfileStyle{RGBColor(0x3FA9FF), ProfileTypeDesign::serif}));
    // The leniency covers unknown strings only: a number as design or an unreadable accent still
    // throws.
    EXPECT_THROW(decoded(decodeProfileStyle, R"({"typeDesign": 2})"), JsonDecodeError);
    EXPECT_THROW(decoded(decodeProfileStyle, R"({"accent": "blue"})"), JsonDecodeError);

    // The fallback belongs to decodeProfileStyle; the design's own decoder throws on the same
    // string.
    const Json lone = "Serif";
    DecodeContext context;
    EXPECT_THROW(decodeProfileTypeDesign(JsonReader(lone, context)), JsonDecodeError);
    EXPECT_EQ(fromRaw<ProfileTypeDesign>("Serif"), std::nullopt);
}

} // namespace
} // namespace kestrune
