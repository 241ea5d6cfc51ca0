#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/L10n.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

const Modifiers command = Modifiers::command();
const Modifiers option = Modifiers::option();
const Modifiers control = Modifiers::control();
const Modifiers shift = Modifiers::shift();
const Modifiers function = Modifiers::function();

TEST(ShortcutNotationTest, ParsesModifiersInAnyOrderAndKeysInAnyCase) {
    struct Case {
        std::string_view written;
        std::uint16_t keyCode;
        Modifiers modifiers;
        std::string_view label;
    };
    const Case cases[] = {
        {"⌘⇧K", 40, {shift, command}, "⇧⌘K"},
        {"⇧⌘k", 40, {shift, command}, "⇧⌘K"},
        {"⌃⌥⌘Q", 12, {control, option, command}, "⌃⌥⌘Q"},
        {"⌘⌃⌥⇧A", 0, {control, option, shift, command}, "⌃⌥⇧⌘A"},
        {"⌘⌘K", 40, {command}, "⌘K"},
        {"⌘F12", 111, {command}, "⌘F12"},
        {"⌘f5", 96, {command}, "⌘F5"},
        {"⌘return", 36, {command}, "⌘↩"},
        {"⌘Enter", 36, {command}, "⌘↩"},
        {"⌥↩", 36, {option}, "⌥↩"},
        {"TAB", 48, {}, "⇥"},
        {"⌃␣", 49, {control}, "⌃Espaço"},
        {"⌘backspace", 51, {command}, "⌘⌫"},
        {"esc", 53, {}, "⎋"},
        {"⇧del", 117, {shift}, "⇧⌦"},
        {"⌥←", 123, {option}, "⌥←"},
        {"↘", 119, {}, "↘"},
        {" \t⌘K\u3000", 40, {command}, "⌘K"},
        {"⌘\\", 42, {command}, "⌘\\"},
        {"⌘`", 50, {command}, "⌘`"},
        {"⌘=", 24, {command}, "⌘="},
        {"7", 26, {}, "7"},
    };
    for (const Case& c : cases) {
        const auto combo = ShortcutNotation::combo(c.written);
        ASSERT_TRUE(combo.has_value()) << c.written;
        EXPECT_EQ(combo->keyCode, c.keyCode) << c.written;
        EXPECT_EQ(combo->modifiers, c.modifiers) << c.written;
        EXPECT_EQ(combo->label, c.label) << c.written;
    }
}

TEST(ShortcutNotationTest, RefusesTextsThatNameNoSingleKey) {
    const std::string_view unreadable[] = {
        "",   "⌘",   "   ",  "⌘ K",  "⌘+K", "fn ⌘K", "⌘KK",      "cmd",    "⌘cmd",     "⌘é",
        "⌘ñ", "K\n", "\n⌘K", "⌘F13", "⌘#",  "⌘\xff", "\xe2\x8c", "ctrl+c", "⌘\u0301K",
    };
    for (std::string_view written : unreadable) {
        EXPECT_EQ(ShortcutNotation::combo(written), std::nullopt) << written;
    }
}

TEST(ShortcutNotationTest, LabelsDropFnOnlyWhereTheKeyNeedsItAnyway) {
    struct Case {
        std::uint16_t keyCode;
        Modifiers modifiers;
        std::string_view label;
    };
    const Case cases[] = {
        {122, {function}, "F1"},
        {111, {function, command}, "⌘F12"},
        {123, {function, shift}, "⇧←"},
        {117, {function}, "⌦"},
        {36, {function, command}, "fn ⌘↩"},
        {53, {function}, "fn ⎋"},
        {49, {function}, "fn Espaço"},
        {40, {function, control}, "fn ⌃K"},
        {105, {}, "#105"},
        {10, {command}, "⌘#10"},
        {0, {control, option, shift, command}, "⌃⌥⇧⌘A"},
        {44, {shift}, "⇧/"},
        {40, Modifiers(32 | 1), "⌘K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortcutNotation::label(c.keyCode, c.modifiers), c.label) << c.keyCode;
    }
}

TEST(ShortcutNotationTest, SpaceIsNamedInTheCurrentLanguage) {
    EXPECT_EQ(ShortcutNotation::label(49, command), "⌘Espaço");
    {
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(ShortcutNotation::label(49, command), "⌘Space");
        EXPECT_EQ(ShortcutNotation::combo("⌘SPACE")->label, "⌘Space");
    }
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(ShortcutNotation::label(49, command), "⌘Espacio");
}

// Space is left out: its label is a translated word, which the notation does not read.
TEST(ShortcutNotationTest, EveryLabelOfANamedKeyReadsBackAsTheSameCombination) {
    const Modifiers modifierSets[] = {{}, {command}, {control, option, shift, command}, {shift}};
    for (std::uint16_t keyCode = 0; keyCode < 130; ++keyCode) {
        for (Modifiers modifiers : modifierSets) {
            const std::string written = ShortcutNotation::label(keyCode, modifiers);
            if (keyCode == 49 || written.find('#') != std::string::npos) {
                continue;
            }
            const auto combo = ShortcutNotation::combo(written);
            ASSERT_TRUE(combo.has_value()) << written;
            EXPECT_EQ(combo->keyCode, keyCode) << written;
            EXPECT_EQ(combo->modifiers, modifiers) << written;
            EXPECT_EQ(combo->label, written);
        }
    }
}

} // namespace
} // namespace kestrune
