/*
 * Pins the model of the lit keyboard: where a key sits, its legend, its name in three languages
 * and which keys double as controls. The layout rows are the base, because their order must equal
 * that of allCases and positions are indexes into them. Names form a chain: a key's own Portuguese
 * name, or else its legend, is the source text that the string table turns into English or
 * Spanish. The mapping to KeyControl is partial both ways, so both directions return optionals.
 */
#include "VeskRules/KeyLights/LightKey.hpp"
#include "VeskRules/KeyLights/LightKeyStrings.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

// Joining the rows must give allCases exactly, so adding, dropping or moving a key in one place
// without the other fails here. The row lengths add up to 80 keys: 13 + 15 + 15 + 14 + 14 + 9.
TEST(LightKey, LayoutRowsHoldEveryKeyOnceInCaseOrder) {
    const auto& rows = lightKeyLayoutRows();
    std::vector<std::size_t> lengths;
    std::vector<LightKey> walked;
    for (const auto& row : rows) {
        lengths.push_back(row.size());
        walked.insert(walked.end(), row.begin(), row.end());
    }
    EXPECT_EQ(lengths, (std::vector<std::size_t>{13, 15, 15, 14, 14, 9}));
    const auto& all = allCases<LightKey>();
    EXPECT_EQ(walked, std::vector<LightKey>(all.begin(), all.end()));
    // The zero key sits at place 10, after digit9, so a place in the row equals the digit for 1 to
    // 9 but not for 0.
    EXPECT_EQ(rows[1][10], LightKey::digit0);
    EXPECT_EQ(rows[1].back(), LightKey::forwardDelete);
    EXPECT_EQ(rows[2].back(), LightKey::pageUp);
    EXPECT_EQ(rows[3].back(), LightKey::pageDown);
    EXPECT_EQ(rows[4].back(), LightKey::end);
}

TEST(LightKey, RawValuesAreExact) {
    EXPECT_EQ(fromRaw<LightKey>("forwardDelete"), LightKey::forwardDelete);
    EXPECT_EQ(rawValue(LightKey::leftBracket), "leftBracket");
    // Raw values match exactly, with no trimming and no case folding. knobPress is a KeyControl
    // but not a LightKey, so it is refused here too.
    for (const char* text : {"ForwardDelete", "knobPress", "digit10", " esc", ""}) {
        EXPECT_EQ(fromRaw<LightKey>(text), std::nullopt) << text;
    }
}

TEST(LightKey, PositionIsRowAndPlaceInRow) {
    struct Case {
        LightKey key;
        LightKeyPosition expected;
    };
    // Both numbers count from zero: forwardDelete closes the 15-key second row and is therefore
    // {1, 14}. The up arrow at {4, 12} sits one row above the left arrow and just before End.
    const Case cases[] = {
        {LightKey::esc, {0, 0}},       {LightKey::forwardDelete, {1, 14}}, {LightKey::pageDown, {3, 13}},
        {LightKey::end, {4, 13}},      {LightKey::rightArrow, {5, 8}},     {LightKey::upArrow, {4, 12}},
        {LightKey::leftArrow, {5, 6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(position(c.key), c.expected) << rawValue(c.key);
    }
}

TEST(LightKey, Legends) {
    struct Case {
        LightKey key;
        std::string_view legend;
    };
    // A legend does not identify a key: both Shift keys give the same text, and the space bar
    // gives an empty one.
    const Case cases[] = {
        {LightKey::space, ""},          {LightKey::digit0, "0"},          {LightKey::digit7, "7"},
        {LightKey::f10, "F10"},         {LightKey::forwardDelete, "Del"}, {LightKey::pageUp, "PgUp"},
        {LightKey::pageDown, "PgDn"},   {LightKey::end, "End"},           {LightKey::a, "A"},
        {LightKey::leftShift, "Shift"}, {LightKey::rightShift, "Shift"},  {LightKey::grave, "`"},
        {LightKey::backslash, "\\"},    {LightKey::upArrow, "↑"},         {LightKey::esc, "Esc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(legend(c.key), c.legend) << rawValue(c.key);
    }
}

// Caps Lock has an own name that reads like a legend, while q and f5 have none and fall through to
// theirs.
TEST(LightKey, DisplayNameSourceIsTheOwnNameElseTheLegend) {
    EXPECT_EQ(displayNameSource(LightKey::leftShift), "Shift esquerdo");
    EXPECT_EQ(displayNameSource(LightKey::capsLock), "Caps Lock");
    EXPECT_EQ(displayNameSource(LightKey::space), "Espaço");
    EXPECT_EQ(displayNameSource(LightKey::q), "Q");
    EXPECT_EQ(displayNameSource(LightKey::f5), "F5");
}

TEST(LightKey, DisplayNameInEachLanguage) {
    struct Case {
        LightKey key;
        std::string_view portuguese, english, spanish;
    };
    const Case cases[] = {
        {LightKey::leftShift, "Shift esquerdo", "Left Shift", "Shift izquierdo"},
        {LightKey::capsLock, "Caps Lock", "Caps Lock", "Caps Lock"},
        {LightKey::q, "Q", "Q", "Q"},
        {LightKey::rightArrow, "Seta para a direita", "Right Arrow", "Flecha derecha"},
    };
    const std::vector<std::string> none;
    for (const Case& c : cases) {
        // The scope lives just for this call, so displayName without a language argument must pick
        // up the language from it. The result is built before the scope ends.
        const auto inScope = [&](AppLanguage language) {
            const L10n::LanguageScope scope(language, none);
            return displayName(c.key);
        };
        EXPECT_EQ(inScope(AppLanguage::portuguese), c.portuguese);
        EXPECT_EQ(inScope(AppLanguage::english), c.english);
        EXPECT_EQ(inScope(AppLanguage::spanish), c.spanish);
        // No scope is alive here, so the overload has to work from its arguments alone.
        EXPECT_EQ(displayName(c.key, AppLanguage::english, none), c.english);
        EXPECT_EQ(displayName(c.key, AppLanguage::portuguese, none), c.portuguese);
    }
    // With the system language, the preferences are tried in order: German is not offered, so
    // es-MX wins before en-US is reached. An empty list ends in English.
    const std::vector<std::string> spanishFirst = {"de-DE", "es-MX", "en-US"};
    EXPECT_EQ(displayName(LightKey::space, AppLanguage::system, spanishFirst), "Espacio");
    EXPECT_EQ(displayName(LightKey::space, AppLanguage::system, none), "Space");
}

TEST(LightKeyStrings, TableTranslatesEveryOwnNameButCapsLock) {
    std::size_t translated = 0;
    for (LightKey key : allCases<LightKey>()) {
        const auto source = LightKeyStrings::source(key);
        if (!source) {
            continue;
        }
        const auto table = LightKeyStrings::table();
        const auto row = std::ranges::find(table, *source, &TranslationEntry::source);
        // Compares two truths: a row must be missing for Caps Lock and present for the other own
        // names.
        EXPECT_EQ(row == table.end(), key == LightKey::capsLock) << rawValue(key);
        translated += row != table.end() ? 1 : 0;
    }
    // The count keeps the loop from passing on nothing if source() were to return no names.
    EXPECT_EQ(translated, 9u);
    EXPECT_EQ(LightKeyStrings::table()[0].translation, (Translation{"Left Shift", "Shift izquierdo"}));
}

TEST(LightKey, ControlMappingBothWays) {
    EXPECT_EQ(keyControl(LightKey::end), KeyControl::end);
    EXPECT_EQ(keyControl(LightKey::enter), std::nullopt);
    EXPECT_EQ(keyControl(LightKey::esc), std::nullopt);
    EXPECT_EQ(lightKey(KeyControl::knobPress), std::nullopt);
    EXPECT_EQ(lightKey(KeyControl::f1), LightKey::f1);

    // Starting from the controls proves that no two of them share a key, since each must come back
    // as itself. The knob press is skipped because it has no key to light.
    for (KeyControl control : allCases<KeyControl>()) {
        if (control == KeyControl::knobPress) {
            continue;
        }
        const auto key = lightKey(control);
        ASSERT_TRUE(key) << rawValue(control);
        EXPECT_EQ(keyControl(*key), control);
    }
    const auto withControl =
        std::ranges::count_if(allCases<LightKey>(), [](LightKey key) { return keyControl(key).has_value(); });
    // Together with the round trip this fixes the overlap at 16 of the 80 keys; the other 64 have
    // a light but no control.
    EXPECT_EQ(withControl, 16);
}

} // namespace
} // namespace kestrune
