/*
 * Covers the UTF-8 text helpers at three levels: bytes, code points and the characters a reader
 * perceives. Most tests run a table of inputs, many chosen at the edge of a rule, and print the
 * failing input. Damaged bytes recur throughout because the helpers treat them differently:
 * decoding and composition turn them into U+FFFD, while trimming leaves them as they were. Several
 * tests also hold two functions to each other, such as counting against splitting and the
 * normal-form check against the conversion.
 */
#include "Platform/Text/Text.hpp"
#include "Platform/Values/HexDigit.hpp"

#include <gtest/gtest.h>
#include <set>

namespace kestrune::text {
namespace {

// Five code points in 18 bytes: three emoji of four bytes and two zero-width joiners of three. The
// joiners make it one character.
constexpr std::string_view family = "\U0001F468\u200D\U0001F469\u200D\U0001F467"; // man, woman, girl
// A thumb followed by a skin-tone modifier: two code points, eight bytes, one character.
constexpr std::string_view thumbsUpMedium = "\U0001F44D\U0001F3FD";

TEST(Text, ValidatesUtf8Strictly) {
    struct Case {
        std::string_view bytes;
        bool valid;
    };
    // The refused sequences of the right length are told apart by the value they would decode to.
    // C0 AF gives 0x2F, a slash that fits in one byte, and ED A0 80 gives 0xD800, which is a
    // surrogate.
    const Case cases[] = {
        {"", true},
        {"Olá, mundo", true},
        {family, true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xC3", false},             // cut short
        {"\xC3(", false},            // missing continuation
        {"\x80", false},             // lone continuation
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong "/"
        {"\xED\xA0\x80", false},     // surrogate U+D800
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xFF", false},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(isValidUtf8(testCase.bytes), testCase.valid) << testCase.bytes;
    }
}

TEST(Text, DecodesCodePointsAndReadsDamageAsReplacementCharacters) {
    const auto decoded = [](std::string_view bytes) {
        std::u32string scalars;
        for (char32_t scalar : codePoints(bytes)) {
            scalars.push_back(scalar);
        }
        return scalars;
    };
    EXPECT_EQ(decoded("aé\U0001F44D"), U"aé\U0001F44D");
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // escape. E2 82 is a sound beginning of a three-byte sequence, so both bytes together give one
    // replacement.
    EXPECT_EQ(decoded("\xE2\x82"
                      "a"),
              U"\uFFFDa"); // one replacement for the maximal subpart
    // Split for the same reason, "b" being a hex digit. Here the two bytes give one replacement
    // each, as neither can begin a sequence.
    EXPECT_EQ(decoded("\xC0\xAF"
                      "b"),
              U"\uFFFD\uFFFDb"); // C0 never starts a sequence
    EXPECT_EQ(decoded("\xF0\x9F\x91"), U"\uFFFD");
    EXPECT_EQ(codePointCount(family), 5u);

    // Round trips through encodings of one, two, three and four bytes, ending with the highest
    // code point.
    for (char32_t scalar : {U'a', U'é', U'\u20AC', U'\U0001F44D', U'\U0010FFFF'}) {
        EXPECT_EQ(decoded(utf8(scalar)), std::u32string(1, scalar));
    }
    // A surrogate and a value past U+10FFFF have no UTF-8 form, so the replacement character is
    // encoded in their place.
    EXPECT_EQ(utf8(0xD800), "\uFFFD");
    EXPECT_EQ(utf8(0x110000), "\uFFFD");
}

TEST(Text, CountsUserPerceivedCharacters) {
    struct Case {
        std::string_view text;
        std::size_t characters;
    };
    // Boundaries depend on neighbours: "\r\r\n\n" is a lone CR, a CR LF pair and a lone LF, which
    // makes 3. Regional indicators pair up from the left, so three of them make one flag and one
    // left over.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\r\n", 1},
        {"a\r\nb", 3},
        {thumbsUpMedium, 1},
        {family, 1},
        {"e\u0301\u0302\u0303\u0304", 1}, // a letter under four stacked marks
        {"\u1100\u1161\u11A8", 1},        // Hangul syllable from conjoining jamo
        {"\U0001F1E7\U0001F1F7", 1},      // a flag
        {"1\uFE0F\u20E3", 1},             // keycap
        {"\u263A\uFE0F", 1},
        {"\xFF\xFE", 2}, // each damaged byte stands alone
        {"\r\r\n\n", 3},
        {"a\r", 2},
        {"⌘⇧K", 3},
        {"é\r\nñ 👍👍", 6},
        {"a\u0308", 1},                        // a combining mark after a plain letter
        {"\u0915\u093F", 1},                   // a spacing vowel sign
        {"\u0600\u0661", 1},                   // a prepended mark
        {"\U0001F1E7\U0001F1F7\U0001F1E7", 2}, // a flag and one regional indicator left over
        {"é\xFF", 2},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(characterCount(testCase.text), testCase.characters) << testCase.text;
        // Counting and splitting are separate functions and have to agree on every boundary.
        EXPECT_EQ(graphemes(testCase.text).size(), testCase.characters) << testCase.text;
    }
    const std::string mixed = "a" + std::string(family) + "e\u0301";
    // The pieces are 1, 18 and 3 bytes long, and together they cover the whole text.
    EXPECT_EQ(graphemes(mixed), (std::vector<std::string_view>{"a", family, "e\u0301"}));
}

TEST(Text, PrefixNeverCutsACharacter) {
    // Four characters of 1, 18, 3 and 8 bytes. A prefix may end just at the joins between them, so
    // asking for two gives 19 bytes, and asking for more than four gives the whole text.
    const std::string text = "a" + std::string(family) + "e\u0301" + std::string(thumbsUpMedium);
    EXPECT_EQ(characterPrefix(text, 0), "");
    EXPECT_EQ(characterPrefix(text, 1), "a");
    EXPECT_EQ(characterPrefix(text, 2), "a" + std::string(family));
    EXPECT_EQ(characterPrefix(text, 3), "a" + std::string(family) + "e\u0301");
    EXPECT_EQ(characterPrefix(text, 4), text);
    EXPECT_EQ(characterPrefix(text, 100), text);
    EXPECT_EQ(characterPrefix("\r\nx", 1), "\r\n");
}

TEST(Text, TrimsUnicodeWhiteSpaceAndLineBreaks) {
    struct Case {
        std::string_view text;
        std::string_view trimmed;
    };
    // The cut-off E2 80 matters because U+2028, which is trimmed, is encoded as E2 80 A8: a scan
    // from the end must not take the first two bytes for white space.
    const Case cases[] = {
        {"  Ana \n", "Ana"},
        {"\u00A0Ana\u00A0", "Ana"},             // no-break space
        {"\u3000\u2028Ana\u2029\u0085", "Ana"}, // ideographic space, line/paragraph separators, NEL
        {"\r\n\tAna Maria\r\n", "Ana Maria"},   // inner space kept
        {" \u2003 ", ""},
        {"", ""},
        {"\u200BAna", "\u200BAna"}, // zero-width space is not white space
        {" \xFF ", "\xFF"},         // damage is kept as it was
        {"\v\fAna\x1C", "Ana\x1C"}, // vertical tab and form feed are white space, U+001C is not
        {"Ana \u00A0 \n", "Ana"},   // ASCII and wider white space mixed at the end
        {"Ana\u00A0b", "Ana\u00A0b"},
        {" ação", "ação"},
        {"Olá 👍🏽 ", "Olá 👍🏽"},
        {"\xE2\x80", "\xE2\x80"}, // a cut-off sequence at the end
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(trimmed(testCase.text), testCase.trimmed) << testCase.text;
        const std::string_view view = trimmedView(testCase.text);
        EXPECT_EQ(view, testCase.trimmed) << testCase.text;
        // A view into the text itself, even when nothing is left.
        EXPECT_GE(view.data(), testCase.text.data()) << testCase.text;
        // Together with the check before it, this keeps the view inside the text. An empty result
        // must still point to a place there, so a caller can work out an offset from it.
        EXPECT_LE(view.data() + view.size(), testCase.text.data() + testCase.text.size()) << testCase.text;
    }
}

TEST(Text, NormalisesToCompositionForm) {
    EXPECT_EQ(nfc("e\u0301"), "\u00E9");
    EXPECT_EQ(nfc("Jose\u0301 A\u030A"), "Jos\u00E9 \u00C5");
    EXPECT_EQ(nfc("\u00E9t\u00E9"), "\u00E9t\u00E9");
    EXPECT_EQ(nfc("plain"), "plain");
    EXPECT_EQ(nfc(""), "");
    // The damaged byte is replaced while the text before it is composed, so the result is valid
    // UTF-8 even when the input was not.
    EXPECT_EQ(nfc("e\u0301\xFF"), "\u00E9\uFFFD");
    EXPECT_EQ(nfc("\u00E9\xFF"), "\u00E9\uFFFD"); // composed already, yet damaged

    struct Case {
        std::string_view text;
        bool normal;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\u00E9t\u00E9", true},
        {"A\u00E7\u00E3o \u0192 \u02C6", true}, // below U+0300 without a library call
        {"\u212B", false},                      // the angstrom sign is the letter Å in normal form
        {"e\u0301", false},
        {"\u00E9\xFF", false},
        {"\xFF", false},
        {thumbsUpMedium, true},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(isNfc(testCase.text), testCase.normal) << testCase.text;
        // Ties the check to the conversion: text is in normal form exactly when converting it
        // changes nothing. That is why damaged text counts as not normal, since its bad byte would
        // become U+FFFD.
        EXPECT_EQ(isNfc(testCase.text), nfc(testCase.text) == testCase.text) << testCase.text;
    }
}

TEST(Text, MapsCaseFully) {
    struct Case {
        std::string_view text;
        std::string_view upper;
        std::string_view lower;
    };
    // Mapping can change the length: the six letters of "straße" become seven in upper case, and
    // "İ" lowers to an i followed by U+0307.
    const Case cases[] = {
        {"", "", ""},
        {"Ctrl+k [F12] ~@`{", "CTRL+K [F12] ~@`{", "ctrl+k [f12] ~@`{"},
        {"straße", "STRASSE", "straße"},
        {"Ação", "AÇÃO", "ação"},
        {"İi", "İI", "i\u0307i"}, // the root locale, never the Turkish one
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(upperCased(testCase.text), testCase.upper) << testCase.text;
        EXPECT_EQ(lowerCased(testCase.text), testCase.lower) << testCase.text;
    }
}

// Schemes, hosts and extensions are compared as ASCII: a byte outside A-Z keeps its case, so that
// no other letter (the Kelvin sign, "İ") lowers into one of theirs.
TEST(Text, MapsAsciiCaseAndReadsAsciiDigits) {
    EXPECT_EQ(asciiLowerCased("HTTPS://Example.COM/Path"), "https://example.com/path");
    EXPECT_EQ(asciiLowerCased("Ação É \u212A İ @[`{"), "ação É \u212A İ @[`{");
    for (const char c : std::string_view("AZaz")) {
        EXPECT_TRUE(isAsciiLetter(c)) << c;
    }
    // The four signs sit directly before and after A-Z and a-z in ASCII, where a wrong comparison
    // would show. The last byte is negative where char is signed.
    for (const char c : std::string_view("@[`{09-\xC3")) {
        EXPECT_FALSE(isAsciiLetter(c)) << c;
    }

    constexpr std::string_view lowerDigits = "0123456789abcdef";
    constexpr std::string_view upperDigits = "0123456789ABCDEF";
    for (std::size_t value = 0; value < lowerDigits.size(); ++value) {
        EXPECT_EQ(hexDigitValue(lowerDigits[value]), value) << lowerDigits[value];
        EXPECT_EQ(hexDigitValue(upperDigits[value]), value) << upperDigits[value];
    }
    // Holds the neighbours of the three digit ranges: / and : around 0-9, @ and G around A-F, `
    // and g around a-f. The result is an empty optional, which keeps "not a digit" apart from the
    // value 0.
    for (const char c : std::string_view("/:@G`g \xC3")) {
        EXPECT_EQ(hexDigitValue(c), std::nullopt) << c;
    }
}

TEST(Text, LineBreaks) {
    for (const char32_t scalar : {U'\n', U'\v', U'\f', U'\r', U'\u0085', U'\u2028', U'\u2029'}) {
        // Cast to an integer because C++20 does not allow a char32_t to be written to a char
        // stream.
        EXPECT_TRUE(isLineBreak(scalar)) << std::hex << static_cast<std::uint32_t>(scalar);
    }
    // U+0084, U+2027 and U+202A lie next to real line breaks, so a range that is one too wide
    // fails here.
    for (const char32_t scalar : {U'\t', U' ', U'\u00A0', U'\u0084', U'\u2027', U'\u202A', U'\u3000'}) {
        EXPECT_FALSE(isLineBreak(scalar)) << std::hex << static_cast<std::uint32_t>(scalar);
    }
}

TEST(Text, FoldsCaseAndAccents) {
    EXPECT_EQ(folded("Ação Rápida"), "acao rapida");
    EXPECT_EQ(folded("Cafe\u0301 & CRÈME"), "cafe & creme");
    // Folding goes further than lower-casing, which keeps the ß of "straße": here it becomes "ss",
    // so either spelling matches the other.
    EXPECT_EQ(folded("Straße"), "strasse");
    EXPECT_EQ(folded("Привет 👍"), "привет 👍");
    EXPECT_EQ(folded(""), "");
}

TEST(Text, GeneralCategories) {
    struct Case {
        char32_t scalar;
        GeneralCategory category;
    };
    using enum GeneralCategory;
    // One code point for each category. Unassigned and surrogate values are valid input, since the
    // function takes a bare number.
    const Case cases[] = {
        {U'A', uppercaseLetter},      {U'a', lowercaseLetter},    {0x01C5, titlecaseLetter},
        {0x02B0, modifierLetter},     {0x05D0, otherLetter},      {0x0301, nonspacingMark},
        {0x0903, spacingMark},        {0x20DD, enclosingMark},    {U'5', decimalNumber},
        {0x2160, letterNumber},       {0x00B2, otherNumber},      {U'_', connectorPunctuation},
        {U'-', dashPunctuation},      {U'(', openPunctuation},    {U')', closePunctuation},
        {0x00AB, initialPunctuation}, {0x00BB, finalPunctuation}, {U'!', otherPunctuation},
        {U'+', mathSymbol},           {U'$', currencySymbol},     {U'^', modifierSymbol},
        {0x00A9, otherSymbol},        {U' ', spaceSeparator},     {0x2028, lineSeparator},
        {0x2029, paragraphSeparator}, {U'\t', control},           {0x200B, format},
        {0xD800, surrogate},          {0xE000, privateUse},       {0x0378, unassigned},
    };
    std::set<GeneralCategory> seen;
    for (const Case& testCase : cases) {
        EXPECT_EQ(generalCategory(testCase.scalar), testCase.category)
            << std::hex << static_cast<std::uint32_t>(testCase.scalar);
        seen.insert(testCase.category);
    }
    // The set ignores repeats, so a category added to the enumeration without a row above makes
    // this count fall short.
    EXPECT_EQ(seen.size(), allCases<GeneralCategory>().size()); // every category is reachable
    // One past the last code point has to give an answer, not read outside the data.
    EXPECT_EQ(generalCategory(0x110000), unassigned);
    EXPECT_EQ(rawValue(spacingMark), "spacingMark");
}

TEST(Text, EmojiProperties) {
    struct Case {
        char32_t scalar;
        bool emoji, presentation, pictographic, modifier;
    };
    // No column can be worked out from another: # is an emoji but not pictographic, and the skin
    // tone is an emoji with its own presentation yet not pictographic either.
    const Case cases[] = {
        {U'a', false, false, false, false},
        {U'#', true, false, false, false},  // keycap base: emoji, text style alone
        {0x263A, true, false, true, false}, // smiling face, text style alone
        {0x1F44D, true, true, true, false}, // thumbs up
        {0x1F3FD, true, true, false, true}, // medium skin tone
        {0x00A9, true, false, true, false},
        {0x110000, false, false, false, false},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(isEmoji(testCase.scalar), testCase.emoji)
            << std::hex << static_cast<std::uint32_t>(testCase.scalar);
        EXPECT_EQ(isEmojiPresentation(testCase.scalar), testCase.presentation)
            << std::hex << static_cast<std::uint32_t>(testCase.scalar);
        EXPECT_EQ(isExtendedPictographic(testCase.scalar), testCase.pictographic)
            << std::hex << static_cast<std::uint32_t>(testCase.scalar);
        EXPECT_EQ(isEmojiModifier(testCase.scalar), testCase.modifier)
            << std::hex << static_cast<std::uint32_t>(testCase.scalar);
    }
    // The same two code points decide cases in the trimming test, where U+3000 goes and U+200B
    // stays.
    EXPECT_TRUE(isWhiteSpace(0x3000));
    EXPECT_FALSE(isWhiteSpace(0x200B));
}

} // namespace
} // namespace kestrune::text
