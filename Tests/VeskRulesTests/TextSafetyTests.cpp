#include "RulesSamples.hpp"
#include "VeskRules/Safety/TextSafety.hpp"

#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

using Flaw = TextSafety::Flaw;

const std::string family = "👨\u200D👩\u200D👧"; // three emoji joined by ZWJ

using testing::repeated;

TEST(TextSafetyTests, FindsInvisibleCharacters) {
    struct Case {
        std::string text;
        bool invisible;
    };
    const Case cases[] = {
        {"Café com leite", false},
        {family, false},
        {"👍\uFE0F\u200D👍", false}, // the presentation selector counts as emoji-like
        {"a\u200Db", true},          // a joiner between letters
        {"1\u200D2", true},          // digits are emoji but below U+0100
        {"\u200D👍", true},          // a joiner at the start
        {"👍\u200D", true},          // and at the end
        {"abc\u202Edef", true},      // right-to-left override
        {"a\u00A0b", true},          // no-break space
        {"a\u2800b", true},          // blank Braille pattern
        {"a\U000E0100", true},       // variation selector supplement
        {"a\uFE0E", true},           // text presentation selector
        {"☺\uFE0F", false},          // emoji presentation selector
        {"\uE000", true},            // private use
        {"a\u0378", true},           // unassigned
        {"line\r\nnext", true},      // a carriage return is never allowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextSafety::visibleForm(c.text));
        EXPECT_EQ(TextSafety::hasInvisibleCharacter(c.text), c.invisible);
    }
}

// Ill-formed bytes read as U+FFFD, which is visible and not emoji-like, so a joiner beside them
// holds nothing together.
TEST(TextSafetyTests, JoinersBesideIllFormedBytes) {
    struct Case {
        std::string text;
        bool invisible;
    };
    const Case cases[] = {
        {"", false},
        {"\xFF", false},                     // a byte that starts nothing
        {"\x80z", false},                    // a lone continuation byte
        {"a\xE2\x80", false},                // a joiner cut short is no joiner
        {"\xC0\xAF", false},                 // an overlong slash
        {"👍\u200D\xF0\x9F", true},          // the emoji after the joiner cut short
        {"\xF0\x9F\u200D👍", true},          // and the one before it
        {"👍\u200D\u200D👍", true},          // two joiners: each has a joiner beside it
        {"👍\u200D👍\u200D", true},          // a joiner at the end after a joined pair
        {"\xF0\x9F\x91\x8D\u200D👍", false}, // the same emoji written byte by byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextSafety::visibleForm(c.text));
        EXPECT_EQ(TextSafety::hasInvisibleCharacter(c.text), c.invisible);
    }
}

TEST(TextSafetyTests, LineFeedsAndTabsOnlyWhereAllowed) {
    const std::string text = "first\n\tsecond";
    EXPECT_FALSE(TextSafety::hasInvisibleCharacter(text, {.newline = true, .tab = true}));
    EXPECT_TRUE(TextSafety::hasInvisibleCharacter(text, {.newline = true}));
    EXPECT_TRUE(TextSafety::hasInvisibleCharacter(text, {.tab = true}));
    EXPECT_TRUE(TextSafety::hasInvisibleCharacter("a\r\nb", {.newline = true, .tab = true}));
}

TEST(TextSafetyTests, CountsMarksPerCharacter) {
    EXPECT_FALSE(TextSafety::hasStackedMarks("a" + repeated("\u0301", 3)));
    EXPECT_TRUE(TextSafety::hasStackedMarks("a" + repeated("\u0301", 4)));
    // Three marks on each of two letters are not four on one.
    EXPECT_FALSE(TextSafety::hasStackedMarks("a" + repeated("\u0301", 3) + "e" + repeated("\u0300", 3)));
    // Spacing and enclosing marks count as well.
    EXPECT_TRUE(TextSafety::hasStackedMarks("\u0915\u093E\u0301\u20DD\u0302"));
}

TEST(TextSafetyTests, PlainTextsHaveNothingToFlag) {
    struct Case {
        std::string text;
        TextSafety::Allowed allowed;
        bool plain;
    };
    const Case cases[] = {
        {"", {}, true},
        {"Olá, “mundo” — ação… ⌘K", {}, true},
        {"👍🏽 🇧🇷", {}, true}, // a skin tone is a modifier, not a mark
        {"\xFF", {}, true},    // reads as U+FFFD
        {"line\nnext", {.newline = true}, true},
        {"line\nnext", {.tab = true}, false},
        {"a\tb", {.tab = true}, true},
        {"a\tb", {.newline = true}, false},
        {"a\r\nb", {.newline = true, .tab = true}, false},
        {"a\x7F", {}, false},
        {"a\u0085", {}, false}, // a control beyond ASCII
        {"e\u0301", {}, false}, // one combining mark is enough
        {"\u0915\u093E", {}, false},
        {"a\u00A0b", {}, false},
        {family, {}, false}, // the joiners
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextSafety::visibleForm(c.text));
        EXPECT_EQ(TextSafety::isPlain(c.text, c.allowed), c.plain);
    }
}

TEST(TextSafetyTests, FlawsInTheirOrder) {
    EXPECT_EQ(TextSafety::flaw("", 10), std::nullopt);
    EXPECT_EQ(TextSafety::flaw("abcde", 1), Flaw::tooManyScalars);
    EXPECT_EQ(TextSafety::flaw("abcd", 1), std::nullopt);
    // The scalar rule comes before the others, even for an invisible character.
    EXPECT_EQ(TextSafety::flaw("a\u202Ebcd", 1), Flaw::tooManyScalars);
    EXPECT_EQ(TextSafety::flaw("a\u202E", 10), Flaw::invisibleCharacter);
    EXPECT_EQ(TextSafety::flaw("a" + repeated("\u0301", 4), 10), Flaw::stackedMarks);
    // A family emoji is one character of five scalars: within 4 × 2, not within 4 × 1.
    EXPECT_EQ(TextSafety::flaw(family, 2), std::nullopt);
    EXPECT_EQ(TextSafety::flaw(family, 1), Flaw::tooManyScalars);
}

TEST(TextSafetyTests, VisibleFormShowsHiddenScalars) {
    struct Case {
        std::string text;
        std::string visible;
    };
    const Case cases[] = {
        {"", ""},
        {"one\r\ntwo", "one⏎two"},
        {"one\rtwo\nthree", "one⏎two⏎three"},
        {"a\tb", "a⇥b"},
        {"\u00A0", "⟨NBSP⟩"},
        {"x\u202Ey", "x⟨RLO⟩y"},
        {"\u200B", "⟨ZWSP⟩"},
        {"a\u200Db", "a⟨ZWJ⟩b"},
        {"\u2800", "⟨U+2800⟩"},
        {"\U000E0100", "⟨U+E0100⟩"},
        {"\uFE0F", "\uFE0F"},
        {family, family},
        {"Olá", "Olá"},
        {"a\r", "a⏎"},
        {"\r\r\n", "⏎⏎"},
        {"👍\u200D\xFF", "👍⟨ZWJ⟩\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextSafety::visibleForm(c.text), c.visible);
    }
}

TEST(TextSafetyTests, RevealingSpaces) {
    EXPECT_EQ(TextSafety::revealingSpaces("  two words "), "··two words·");
    EXPECT_EQ(TextSafety::revealingSpaces("a  b"), "a··b");
    EXPECT_EQ(TextSafety::revealingSpaces(" "), "·");
    EXPECT_EQ(TextSafety::revealingSpaces("a\u00A0b"), "a\u00A0b");
}

TEST(TextSafetyTests, NormalizesToComposedForm) {
    EXPECT_EQ(TextSafety::normalized("Cafe\u0301"), "Café");
}

} // namespace
} // namespace kestrune
