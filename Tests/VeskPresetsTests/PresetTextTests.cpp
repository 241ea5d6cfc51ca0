/*
 * Covers the text type that holds Portuguese, English and Spanish together with a flag for whether
 * it was written properly. One literal is split at its bars, while three separate texts are taken
 * as they are. A malformed literal still yields usable texts, so callers have to look at the flag
 * to notice it.
 */
#include "VeskPresets/PresetText.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(PresetText, LiteralsSplitAtBars) {
    // With two or four parts the literal is not split, and each language gets all of it. With
    // three parts it is split even if one is empty, and only the flag reports that.
    struct Case {
        const char* literal;
        std::string pt, en, es;
        bool wellFormed;
    };
    const Case cases[] = {
        {"Calculadora|Calculator|Calculadora", "Calculadora", "Calculator", "Calculadora", true},
        {"Excel", "Excel", "Excel", "Excel", true},
        {"", "", "", "", true},
        {" a | b |c", " a ", " b ", "c", true},
        {"Foco|Focus", "Foco|Focus", "Foco|Focus", "Foco|Focus", false},
        {"a|b|c|d", "a|b|c|d", "a|b|c|d", "a|b|c|d", false},
        {"a||c", "a", "", "c", false},
        {"|b|c", "", "b", "c", false},
        {"a|b|", "a", "b", "", false},
    };
    for (const Case& c : cases) {
        const PresetText text(c.literal);
        EXPECT_EQ(text.pt, c.pt) << c.literal;
        EXPECT_EQ(text.en, c.en) << c.literal;
        EXPECT_EQ(text.es, c.es) << c.literal;
        EXPECT_EQ(text.isWellFormed, c.wellFormed) << c.literal;
    }
}

TEST(PresetText, ThreeTextsAreKeptAsGiven) {
    // Bars mean nothing when the texts come separately, so "Um | dois" stays whole and well
    // formed.
    const PresetText text("Um | dois", "One", "Uno");
    EXPECT_EQ(text.pt, "Um | dois");
    EXPECT_TRUE(text.isWellFormed);
    EXPECT_FALSE(PresetText("Um", "", "Uno").isWellFormed);

    // The flag takes part in equality: the same three texts, one made well and one not.
    EXPECT_EQ(PresetText("a|b|c"), PresetText("a", "b", "c"));
    EXPECT_NE(PresetText("a||c"), PresetText("a", "", "x"));
    // All three texts match here, so only the flag can make the two unequal.
    EXPECT_NE(PresetText("a|b"), PresetText("a|b", "a|b", "a|b"));
}

} // namespace
} // namespace kestrune
