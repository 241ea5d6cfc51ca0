/*
 * Checks the two written forms of a key combination. ShortcutNotation reads and writes the symbol
 * form, such as ⇧⌘K, and turns it into a key code, modifiers and a normalised label.
 * ShortcutFormatter shows a combination in desktop terms, such as Ctrl+Shift+K, and makes the
 * label for a recorded key. Names such as that of the space bar depend on the current language,
 * which is Portuguese until a LanguageScope changes it.
 */
#include "VeskRules/Catalog/ShortcutFormatter.hpp"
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

// The label is rebuilt, not copied: modifiers come out in the order ⌃⌥⇧⌘, repeated ones merge, and
// key words turn into symbols. "⌘⇧K" therefore reads back as "⇧⌘K", and "⌘Enter" as "⌘↩".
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
        // The loop dereferences the result next, so an unreadable text has to end the test here.
        ASSERT_TRUE(combo.has_value()) << c.written;
        EXPECT_EQ(combo->keyCode, c.keyCode) << c.written;
        EXPECT_EQ(combo->modifiers, c.modifiers) << c.written;
        EXPECT_EQ(combo->label, c.label) << c.written;
    }
}

// Spaces and tabs are trimmed at the ends only, so "⌘ K" fails, and a line break is refused even
// there. Modifiers must be symbols, not words, and exactly one key has to follow them. Broken
// UTF-8 and a stray combining accent are refused as well.
TEST(ShortcutNotationTest, RefusesTextsThatNameNoSingleKey) {
    const std::string_view unreadable[] = {
        "",   "⌘",   "   ",  "⌘ K",  "⌘+K", "fn ⌘K", "⌘KK",      "cmd",    "⌘cmd",     "⌘é",
        "⌘ñ", "K\n", "\n⌘K", "⌘F13", "⌘#",  "⌘\xff", "\xe2\x8c", "ctrl+c", "⌘\u0301K",
    };
    for (std::string_view written : unreadable) {
        EXPECT_EQ(ShortcutNotation::combo(written), std::nullopt) << written;
    }
}

// F-keys, arrows and forward delete drop fn from the label; return, escape, space and letters keep
// it, since there it makes a different combination. A code without a name is written as # and its
// number.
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
        // The scope lasts until the closing brace, so English is gone again before the Spanish one
        // starts.
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(ShortcutNotation::label(49, command), "⌘Space");
        EXPECT_EQ(ShortcutNotation::combo("⌘SPACE")->label, "⌘Space");
    }
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(ShortcutNotation::label(49, command), "⌘Espacio");
}

// Space is left out: its label is a translated word, which the notation does not read.
TEST(ShortcutNotationTest, EveryLabelOfANamedKeyReadsBackAsTheSameCombination) {
    // No set contains fn, because a label that drops it, or writes it as a word, could not be read
    // back to the same modifiers.
    const Modifiers modifierSets[] = {{}, {command}, {control, option, shift, command}, {shift}};
    for (std::uint16_t keyCode = 0; keyCode < 130; ++keyCode) {
        for (Modifiers modifiers : modifierSets) {
            const std::string written = ShortcutNotation::label(keyCode, modifiers);
            // A # marks a code without a name, and the notation does not read that form.
            if (keyCode == 49 || written.find('#') != std::string::npos) {
                continue;
            }
            const auto combo = ShortcutNotation::combo(written);
            ASSERT_TRUE(combo.has_value()) << written;
            EXPECT_EQ(combo->keyCode, keyCode) << written;
            EXPECT_EQ(combo->modifiers, modifiers) << written;
            // Reading a label and writing it again changes nothing, so labels are already in
            // normal form.
            EXPECT_EQ(combo->label, written);
        }
    }
}

// The key's name mostly comes from its code, not from the stored label: code 114 is shown as
// "Insert" though its label says "Help", and an empty label still gives K for code 40. The label
// matters only where it ends in a printable character on a character key.
TEST(ShortcutFormatterTests, ShowsCombinationsAsTheDesktopWritesAndPostsThem) {
    struct Case {
        KeyCombo combo;
        std::string_view shown;
    };
    const Case cases[] = {
        {{32, {command}, "⌘U"}, "Ctrl+U"},
        {{118, {option}, "⌥F4"}, "Alt+F4"},
        // Command and Control post the same Ctrl key; the order is Ctrl, Alt, Shift.
        {{40, {command, shift, option, control}, "⌃⌥⇧⌘K"}, "Ctrl+Alt+Shift+K"},
        {{40, {control}, ""}, "Ctrl+K"},
        // fn never reaches the desktop.
        {{96, {function, command}, "⌘F5"}, "Ctrl+F5"},
        {{36, {function}, "fn ↩"}, "Enter"},
        {{116, {control}, "⌃⇞"}, "Ctrl+PgUp"},
        {{123, {option, shift}, "⇧⌥←"}, "Alt+Shift+←"},
        {{51, {shift, command}, "⇧⌘⌫"}, "Ctrl+Shift+Backspace"},
        {{53, {option, command}, "⌥⌘⎋"}, "Ctrl+Alt+Esc"},
        {{114, {}, "Help"}, "Insert"},
        // The Win and Alt keys on their own.
        {{55, {}, "⌘"}, "Super"},
        {{58, {}, "⌥"}, "Alt"},
        {{49, {control}, "⌃Espaço"}, "Ctrl+Espaço"},
        // A character key keeps the character its label gives, which is the user's layout's...
        {{12, {command}, "⌘ä"}, "Ctrl+Ä"},
        {{50, {shift, command}, "⇧⌘`"}, "Ctrl+Shift+`"},
        // ...but a label that is no character names nothing.
        {{0, {command}, "Copiar"}, "Ctrl+A"},
        {{8, {command}, "⌘\x7F"}, "Ctrl+C"},
        {{93, {}, "#93"}, "Tecla 93"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortcutFormatter::text(c.combo), c.shown) << c.combo.label;
    }
    // The trailing plus is part of the result, so a key name can follow directly; fn adds nothing,
    // and no modifiers give an empty string.
    EXPECT_EQ(ShortcutFormatter::modifierNames({control, option, function}), "Ctrl+Alt+");
    EXPECT_EQ(ShortcutFormatter::modifierNames({}), "");

    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(ShortcutFormatter::text({49, {control}, "⌃Espaço"}), "Ctrl+Space");
    EXPECT_EQ(ShortcutFormatter::keyName(93), "Key 93");
}

// The typed character is put in upper case and used as the key's name. Where the input is blank or
// a control character, the name for the key code steps in: " \n" with code 40 gives K, and code
// 93, which has no name, gives "#93".
TEST(ShortcutFormatterTests, RecordedLabelsKeepTheSymbolNotationWithTheLayoutsCharacter) {
    EXPECT_EQ(ShortcutFormatter::recordedLabel(40, {shift, command}, "k"), "⇧⌘K");
    EXPECT_EQ(ShortcutFormatter::recordedLabel(12, {command}, "ä"), "⌘Ä");
    EXPECT_EQ(ShortcutFormatter::recordedLabel(40, {command}, " \n"), "⌘K");
    EXPECT_EQ(ShortcutFormatter::recordedLabel(36, {function}, "\r"), "fn ↩");
    EXPECT_EQ(ShortcutFormatter::recordedLabel(93, {}, "\x01"), "#93");
}

} // namespace
} // namespace kestrune
