/*
 * Tests the built-in light themes and the two ways they colour the board: by zone, with one colour
 * per group of keys, or by gradient, along the place of a key in its row. The zones must cover the
 * board without gaps, because a zone theme looks up its colour through them. A theme can give its
 * colour map, and matches() compares such a map with the theme to tell whether it is the one on
 * show. The expected colours are written as hex, so a change in rounding or stop positions shows
 * up.
 */
#include "VeskRules/KeyLights/LightTheme.hpp"

#include <gtest/gtest.h>
#include <set>

namespace kestrune {
namespace {

KeyColor hex(std::string_view text) {
    // The text must be a valid colour, since the result is dereferenced unchecked.
    return *KeyColor::fromHex(text);
}

// Throws on an unknown id, so a renamed theme fails its test and is not quietly replaced. The
// returned reference needs catalog() to give access to themes that outlive the call.
const LightTheme& theme(std::string_view id) {
    for (const LightTheme& each : LightTheme::catalog()) {
        if (each.id() == id) {
            return each;
        }
    }
    throw std::runtime_error("no such theme");
}

TEST(LightZone, ZonesPartitionTheBoard) {
    std::map<LightZone, int> counts;
    for (LightKey key : allCases<LightKey>()) {
        // A key seen for the first time starts at zero. The six counts add up to 80, the whole
        // board; letters reaches 33 because it takes in punctuation such as slash.
        ++counts[lightZone(key)];
    }
    EXPECT_EQ(counts, (std::map<LightZone, int>{{LightZone::functionRow, 13},
                                                {LightZone::numbers, 13},
                                                {LightZone::letters, 33},
                                                {LightZone::modifiers, 13},
                                                {LightZone::arrows, 4},
                                                {LightZone::rightColumn, 4}}));
    EXPECT_EQ(lightZone(LightKey::slash), LightZone::letters);
    EXPECT_EQ(lightZone(LightKey::equal), LightZone::numbers);
    EXPECT_EQ(lightZone(LightKey::enter), LightZone::modifiers);
    EXPECT_EQ(lightZone(LightKey::pageDown), LightZone::rightColumn);
}

TEST(LightTheme, CatalogHoldsFortyOneThemesInItsListsOrder) {
    const auto catalog = LightTheme::catalog();
    ASSERT_EQ(catalog.size(), 41U);
    std::set<std::string> ids;
    for (const LightTheme& each : catalog) {
        ids.insert(each.id());
        EXPECT_EQ(each.colors().size(), 80U) << each.id();
        EXPECT_TRUE(each.matches(each.colors())) << each.id();
    }
    // Ids must be unique: a set as large as the catalogue proves it, and a lookup by id that stops
    // at the first hit depends on it.
    EXPECT_EQ(ids.size(), 41U);
    EXPECT_EQ(catalog.front().id(), "ocean");
    EXPECT_EQ(catalog.back().id(), "fire");
    EXPECT_EQ(LightTheme::original().size(), 12U);
    EXPECT_EQ(LightTheme::nature().front().id(), "aurora");
    EXPECT_EQ(LightTheme::palettes().front().id(), "nord");
    EXPECT_EQ(LightTheme::moods().back().id(), "subtle");
    EXPECT_EQ(LightTheme::gradients().front().id(), "blue-pink");
    EXPECT_EQ(theme("sunset").sourceName(), "Pôr do sol");
}

TEST(LightTheme, PaintValues) {
    struct Case {
        const char* theme;
        LightKey key;
        const char* color;
    };
    // Zone themes show one colour for a whole group, while gradients divide the place by 14, the
    // last place of the longest rows, whatever the length of the row. For blue-pink, f3 at place 3
    // is 3/14 along, or about 0.43 of the way from #00B4FF to the middle colour #9B5CFF: red is
    // 0.43 of 155, about 66, which is 42 in hex. End at place 13 therefore stops just short of the
    // final pink.
    const Case cases[] = {
        {"ocean", LightKey::esc, "#00B4D8"},
        {"ocean", LightKey::q, "#1E90FF"},
        {"ocean", LightKey::space, "#023E8A"},
        {"ocean", LightKey::upArrow, "#90E0EF"},
        {"ocean", LightKey::end, "#48CAE4"},
        {"ocean", LightKey::digit5, "#0077B6"},
        {"subtle", LightKey::pageUp, "#6A5F8F"},
        // Gradients run along the place in the row.
        {"blue-pink", LightKey::esc, "#00B4FF"},
        {"blue-pink", LightKey::leftControl, "#00B4FF"},
        {"blue-pink", LightKey::f3, "#428EFF"},
        {"blue-pink", LightKey::digit3, "#428EFF"},
        {"blue-pink", LightKey::e, "#428EFF"},
        {"blue-pink", LightKey::d, "#428EFF"},
        {"blue-pink", LightKey::c, "#428EFF"},
        {"blue-pink", LightKey::space, "#428EFF"},
        {"blue-pink", LightKey::digit7, "#9B5CFF"},
        {"blue-pink", LightKey::forwardDelete, "#FF4FA3"},
        {"blue-pink", LightKey::pageUp, "#FF4FA3"},
        {"blue-pink", LightKey::end, "#F151B0"},
        {"fire", LightKey::f2, "#FFC446"},
        {"fire", LightKey::f8, "#EC5532"},
        {"green-yellow", LightKey::f1, "#19D054"},
        // The rainbow: a third of the way per step between red, yellow, green, cyan and blue.
        {"rainbow", LightKey::esc, "#FF0000"},
        {"rainbow", LightKey::grave, "#FF0000"},
        {"rainbow", LightKey::f1, "#FF5500"},
        {"rainbow", LightKey::f2, "#FFAA00"},
        {"rainbow", LightKey::f3, "#FFFF00"},
        {"rainbow", LightKey::f6, "#00FF00"},
        {"rainbow", LightKey::digit9, "#00FFFF"},
        {"rainbow", LightKey::f12, "#0000FF"},
        {"rainbow", LightKey::backspace, "#5500FF"},
        {"rainbow", LightKey::rightArrow, "#00FFAA"},
        {"rainbow", LightKey::forwardDelete, "#AA00FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(theme(c.theme).color(c.key).hex(), c.color) << c.theme << " " << rawValue(c.key);
    }
}

TEST(LightTheme, ZoneThemeWithoutAZonePaintsItBlack) {
    // A zone missing from the map is not an error and its keys stay dark. With no zones at all,
    // the whole board is black.
    const LightTheme empty("empty", "Vazio", std::map<LightZone, KeyColor>{});
    for (LightKey key : allCases<LightKey>()) {
        EXPECT_EQ(empty.color(key), KeyColor::black);
    }
    const LightTheme letters("letters", "Letras", {{LightZone::letters, hex("#FF8A1F")}});
    EXPECT_EQ(letters.color(LightKey::q), hex("#FF8A1F"));
    EXPECT_EQ(letters.color(LightKey::esc), KeyColor::black);
}

TEST(LightTheme, BlendClampsAndHandlesFewStops) {
    const KeyColor stops[] = {hex("#000000"), hex("#FF0080")};
    EXPECT_EQ(LightTheme::blend(-0.5, stops), stops[0]);
    EXPECT_EQ(LightTheme::blend(1.5, stops), stops[1]);
    // Halfway, red is 127.5 and rounds up to 128, or 80 in hex; blue is half of 128, which gives
    // 40.
    EXPECT_EQ(LightTheme::blend(0.5, stops).hex(), "#800040");
    // A single stop is the answer at any position, and no stops at all give black, so there is no
    // need for a pair to blend between.
    EXPECT_EQ(LightTheme::blend(0.3, std::span(stops).first(1)), stops[0]);
    EXPECT_EQ(LightTheme::blend(0.3, {}), KeyColor::black);
    const ColorStop one[] = {0x123456};
    const LightTheme single("single", "Único", one);
    EXPECT_EQ(single.color(LightKey::end).hex(), "#123456");
}

TEST(LightTheme, MatchesOnlyTheWholeBoard) {
    const LightTheme& ocean = theme("ocean");
    // Works on a copy, so the theme's own colours stay intact for the second round.
    BoardColorMap colors = ocean.colors();
    colors.erase(LightKey::rightArrow);
    // A map that lacks one key fails although the 79 others agree, so a partly painted board does
    // not count as the theme.
    EXPECT_FALSE(ocean.matches(colors));
    colors = ocean.colors();
    colors[LightKey::q] = KeyColor::white;
    EXPECT_FALSE(ocean.matches(colors));
    EXPECT_FALSE(theme("neon").matches(ocean.colors()));
}

} // namespace
} // namespace kestrune
