/*
 * Covers a saved light style, which is an identifier, a cleaned name and a map of key colours, and
 * its JSON form. Names go through cleanName, both directly and in the constructor, and an empty
 * result becomes a default in the current language. Decoding is lenient about the entries inside
 * the colours but strict about the members around them, which throw JsonDecodeError. Encoding is
 * checked by reading the written text back.
 */
#include "DecodingFixture.hpp"
#include "VeskRules/KeyLights/LightStyle.hpp"
#include "VeskRules/L10n.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::DecodeRun;
using ::testing::IsEmpty;

const Uuid styleID = *Uuid::fromString("6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F");

constexpr TranslationEntry defaultNameRows[] = {{"Meu estilo", {"My style", "Mi estilo"}}};

TEST(LightStyle, CleanNameTrimsCutsAndFallsBackToTheTranslatedDefault) {
    // The rows must be registered before a name is cleaned in English, or there would be no
    // translation of the default to find.
    L10n::registerTable(defaultNameRows);
    const std::vector<std::string> noPreferences;
    {
        const L10n::LanguageScope portuguese(AppLanguage::portuguese, noPreferences);
        EXPECT_EQ(LightStyle::cleanName(" \n "), "Meu estilo");
        // The limit is 40 characters, and a longer name is cut and not refused.
        EXPECT_EQ(LightStyle::cleanName(std::string(45, 'x')), std::string(40, 'x'));
        EXPECT_EQ(LightStyle::cleanName("  Neon  "), "Neon");
        // Trimming comes before cutting: the 41 characters have no outer spaces to trim, and the
        // cut at 40 drops the y but leaves the space before it. Swapping the two steps would
        // change this result.
        EXPECT_EQ(LightStyle::cleanName(std::string(39, 'x') + " y"), std::string(39, 'x') + " ");
        EXPECT_EQ(LightStyle(styleID, "").name, "Meu estilo");
    }
    const L10n::LanguageScope english(AppLanguage::english, noPreferences);
    EXPECT_EQ(LightStyle::cleanName("\t"), "My style");
}

TEST(LightStyle, ReadingDropsEntriesThatAreNoBoardKeyColourSilently) {
    // Three entries are dropped: knobPress is no LightKey, F1 has the wrong case, and q has a
    // colour of five digits. The name is trimmed on the way in.
    DecodeRun run(R"({"id": "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F", "name": " Neon ", "colors": {
        "esc": "#FF0000", "f1": "#00FF00", "knobPress": "#FFFFFF", "F1": "#FFFFFF", "q": "#12345"
    }})");
    const LightStyle style = decodeLightStyle(run.reader());
    EXPECT_EQ(style,
              LightStyle(styleID, "Neon",
                         {{LightKey::esc, KeyColor{0xFF, 0, 0}}, {LightKey::f1, KeyColor{0, 0xFF, 0}}}));
    EXPECT_EQ(style.color(LightKey::f1), (KeyColor{0, 0xFF, 0}));
    EXPECT_EQ(style.color(LightKey::q), std::nullopt);
    EXPECT_THAT(run.messages(), IsEmpty());
}

TEST(LightStyle, MissingOrMistypedMembersFailTheStyle) {
    // The fifth text marks the border of the leniency: a colour that is a malformed string is
    // skipped, but one that is not a string fails the whole style.
    const char* const texts[] = {
        R"({"name": "A", "colors": {}})",
        R"({"id": "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F", "colors": {}})",
        R"({"id": "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F", "name": "A"})",
        R"({"id": "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F", "name": "A", "colors": []})",
        R"({"id": "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F", "name": "A", "colors": {"esc": 5}})",
        R"({"id": "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F", "name": 1, "colors": {}})",
    };
    for (const char* text : texts) {
        DecodeRun run(text);
        EXPECT_THROW(decodeLightStyle(run.reader()), JsonDecodeError) << text;
    }
}

TEST(LightStyle, WritesAllMembersAndReadsBackEqual) {
    const LightStyle empty(styleID, "Vazio");
    EXPECT_EQ(
        encode(empty),
        Json::parse(R"({"id": "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F", "name": "Vazio", "colors": {}})"));

    const LightStyle painted(styleID, "Neon",
                             {{LightKey::space, KeyColor::spotifyGreen}, {LightKey::end, KeyColor::white}});
    // Going through text and not just the Json value makes the colours pass through their hex form
    // in both directions.
    DecodeRun run(encode(painted).dump());
    EXPECT_EQ(decodeLightStyle(run.reader()), painted);
}

} // namespace
} // namespace kestrune
