/*
 * Tests the theme file that users can share: JSON with a format mark, a version, a name, an
 * optional author and key colours. Decoding returns either a document or one specific error, and
 * since a file can be wrong in several ways, the order of the checks is part of what is tested.
 * Broken structure gives notAThemeFile, while well-formed but unacceptable content gives an error
 * of its own. Encoding does no checking, so a document built in code can be written and then be
 * refused on reading. An import turns a document into a style with a new identifier.
 */
#include "Platform/Json/JsonReader.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/KeyLights/LightThemeDocument.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

using Error = LightThemeDocumentError;

// A good file with one member replaced (or removed, with a null replacement).
std::string file(const std::string& key = {}, const Json& value = Json()) {
    Json object = {
        {"format", "vesktheme"},
        {"version", 1},
        {"name", "Neon"},
        {"colors", {{"esc", "#FF2BD6"}, {"q", "#00F0FF"}}},
    };
    // An empty key leaves the good file as it is, which is what file() without arguments relies
    // on.
    if (!key.empty()) {
        if (value.is_null()) {
            object.erase(key);
        } else {
            object[key] = value;
        }
    }
    return object.dump();
}

std::optional<Error> errorOf(std::string_view bytes) {
    const auto decoded = LightThemeDocument::decode(bytes);
    // Turns the result around: no value means that the file was accepted.
    return decoded ? std::nullopt : std::optional(decoded.error());
}

TEST(LightThemeDocument, ReadsAGoodFile) {
    const auto document = LightThemeDocument::decode(file("author", "  Ana  "));
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(*document, LightThemeDocument("Neon", "Ana",
                                            {{LightKey::esc, *KeyColor::fromHex("#FF2BD6")},
                                             {LightKey::q, *KeyColor::fromHex("#00F0FF")}}));
    // Unknown members are ignored; a null author is no author.
    Json extra = Json::parse(file());
    extra["theme"] = {{"nested", true}};
    extra["author"] = nullptr;
    EXPECT_EQ(LightThemeDocument::decode(extra.dump())->author, std::nullopt);
}

TEST(LightThemeDocument, FormAndVersion) {
    // Version 2 is well formed but newer, so it gets its own error carrying the number; zero,
    // negatives, fractions and text are no versions. The largest unsigned 64-bit value does not
    // fit the signed number in the error and is reported as the signed maximum. Deep nesting
    // refuses the file even under a member that would otherwise be ignored.
    const std::pair<std::string, std::optional<Error>> cases[] = {
        {file("version", 2), Error::newerVersion(2)},
        {file("version", 0), Error::notAThemeFile()},
        {file("version", -3), Error::notAThemeFile()},
        {file("version", "1"), Error::notAThemeFile()},
        {file("version", 1.5), Error::notAThemeFile()},
        {file("version"), Error::notAThemeFile()},
        {file("format", "VESKTHEME"), Error::notAThemeFile()},
        {file("format"), Error::notAThemeFile()},
        {file("name", 5), Error::notAThemeFile()},
        {file("author", false), Error::notAThemeFile()},
        {file("colors", Json::array({"esc"})), Error::notAThemeFile()},
        {file("colors", {{"esc", 255}}), Error::notAThemeFile()},
        {"[1, 2]", Error::notAThemeFile()},
        {"{\"format\": \"vesktheme\"", Error::notAThemeFile()},
        {"", Error::notAThemeFile()},
        {file("theme", Json::parse("[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]")), Error::notAThemeFile()},
        {file("version", 18446744073709551615ULL),
         Error::newerVersion(std::numeric_limits<std::int64_t>::max())},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(errorOf(bytes), expected) << bytes;
    }
    std::string invalidText = file("name", "Ne-on");
    // The bad byte goes in after dumping because the JSON library throws when asked to write
    // invalid UTF-8. C3 opens a two-byte sequence, and the letter o cannot continue it.
    invalidText.replace(invalidText.find("Ne-on"), 5, "Ne\xC3on");
    EXPECT_EQ(errorOf(invalidText), Error::notAThemeFile());
}

TEST(LightThemeDocument, SizeLimitCountsBytes) {
    std::string exact = file();
    // The blanks go in just before the closing brace, where JSON allows them, so the file grows to
    // the exact limit without changing its meaning. One more blank then tips it over.
    exact.insert(exact.size() - 1, std::string(LightThemeDocument::maxFileBytes - exact.size(), ' '));
    ASSERT_EQ(exact.size(), LightThemeDocument::maxFileBytes);
    EXPECT_TRUE(LightThemeDocument::decode(exact).has_value());
    exact.insert(exact.size() - 1, " ");
    EXPECT_EQ(errorOf(exact), Error::tooLarge());
}

TEST(LightThemeDocument, NamesAndAuthorsAreChecked) {
    const std::string familyEmoji = "👨\u200D👩\u200D👧";
    // The limit of 40 refuses here, unlike in LightStyle, where a long name is cut. The zero-width
    // joiner passes between emoji, where it forms one picture, but not at the start or between
    // plain letters, where it would be invisible. Four combining accents on one letter are too
    // many, while a precomposed accented letter passes.
    const std::pair<std::string, bool> names[] = {
        {std::string(40, 'a'), true},
        {std::string(41, 'a'), false},
        {"   ", false},
        {"\u200DNeon", false},
        {"Ne\u200Bon", false},
        {"Ne\u200Don", false},
        {familyEmoji + " Família", true},
        {"a\u0301\u0301\u0301\u0301", false},
        {"\u00E9", true},
    };
    for (const auto& [name, passes] : names) {
        EXPECT_EQ(errorOf(file("name", name)), passes ? std::nullopt : std::optional(Error::badName()))
            << name;
    }
    EXPECT_EQ(LightThemeDocument::decode(file("name", "  Neon  "))->name, "Neon");
    // A missing name is a bad name, although a name of the wrong type makes the file no theme file
    // at all.
    EXPECT_EQ(errorOf(file("name")), Error::badName());
    // An author is optional, but one that is present must hold text: leaving it out or giving null
    // is accepted, an empty string is not.
    EXPECT_EQ(errorOf(file("author", "")), Error::badAuthor());
    EXPECT_EQ(errorOf(file("author", std::string(41, 'a'))), Error::badAuthor());
}

TEST(LightThemeDocument, ColoursAreCheckedInTheOrderOfTheirNames) {
    // The first bad entry in name order decides the error. Capitals sort before small letters, so
    // Esc is met before esc; and esc comes before zz, so its bad colour is reported and not the
    // unknown key. Unknown names are cut to 20 characters in the error, as the 30 letters k show.
    const std::pair<std::string, Error> cases[] = {
        {file("colors", Json::object()), Error::noColors()},
        {file("colors"), Error::noColors()},
        {file("colors", {{"Esc", "#FFFFFF"}, {"esc", "#FFFFFF"}}), Error::unknownKey("Esc")},
        {file("colors", {{"zz", "#FFFFFF"}, {"esc", "#12345"}}), Error::badColor("esc")},
        {file("colors", {{"knobPress", "#FFFFFF"}}), Error::unknownKey("knobPress")},
        {file("colors", {{std::string(30, 'k'), "#FFFFFF"}}), Error::unknownKey(std::string(20, 'k'))},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(errorOf(bytes), expected) << bytes;
    }
    // The name is checked before the colours.
    Json noColorsBadName = Json::parse(file("name", " "));
    noColorsBadName.erase("colors");
    EXPECT_EQ(errorOf(noColorsBadName.dump()), Error::badName());
}

TEST(LightThemeDocument, EncodedFileReadsBackEqual) {
    const LightThemeDocument document("Pôr do sol", "Ana",
                                      {{LightKey::esc, *KeyColor::fromHex("#ff5e78")},
                                       {LightKey::f1, KeyColor::white},
                                       {LightKey::space, KeyColor::black}});
    const auto bytes = document.encoded();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(LightThemeDocument::decode(*bytes), document);
    const Json written = Json::parse(*bytes);
    EXPECT_EQ(written["format"], "vesktheme");
    EXPECT_EQ(written["version"], 1);
    // Hex is written in capitals even though the colour was given in small letters.
    EXPECT_EQ(written["colors"]["esc"], "#FF5E78");
    EXPECT_NE(bytes->find("\n  \"author\""), std::string::npos); // pretty-printed
    // Without an author the member is left out and not written as null.
    EXPECT_FALSE(Json::parse(*LightThemeDocument("X", std::nullopt, {}).encoded()).contains("author"));

    // A document built without checks is written as it is and refused on reading.
    EXPECT_EQ(errorOf(*LightThemeDocument("", std::nullopt, document.colors).encoded()), Error::badName());
}

TEST(LightThemeDocument, EveryImportIsANewStyle) {
    SequenceUuidGenerator ids;
    const LightThemeDocument document(LightStyle(ids.next(), "Neon", {{LightKey::esc, KeyColor::white}}),
                                      std::nullopt);
    // The identifier comes from the generator on each call, so importing the same file twice gives
    // two separate styles with the same name and colours.
    const LightStyle first = document.makeStyle(ids);
    const LightStyle second = document.makeStyle(ids);
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.name, "Neon");
    EXPECT_EQ(first.colors, document.colors);
}

} // namespace
} // namespace kestrune
