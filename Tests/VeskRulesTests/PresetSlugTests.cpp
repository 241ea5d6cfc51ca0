/*
 * Checks how a preset name becomes a slug that can serve as its identifier. PresetSlug::of folds
 * and cuts the name, make adds a number when the result is taken, and isValid states the form both
 * results must satisfy.
 */
#include "VeskRules/Presets/PresetSlug.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

TEST(PresetSlug, OfAName) {
    const std::string hundred(100, 'a');
    // This is 61 characters long: the cut at 60 would end on the hyphen made from the space, and
    // that hyphen is dropped, leaving 59.
    const std::string cutAfterSpace = std::string(59, 'b') + " c";
    struct Case {
        std::string name;
        std::string slug;
    };
    // Accents fold to plain letters and other runs become one hyphen. A name that leaves nothing
    // usable falls back to "preset".
    const Case cases[] = {
        {"Café & Crème", "cafe-creme"},
        {"Ação rápida 2", "acao-rapida-2"},
        {"  Hello, World!  ", "hello-world"},
        {"Ünïcödé\r\nline", "unicode-line"},
        {"Привет", "preset"},
        {"👍", "preset"},
        {"", "preset"},
        {hundred, std::string(60, 'a')},
        {cutAfterSpace, std::string(59, 'b')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresetSlug::of(c.name), c.slug) << c.name;
        EXPECT_TRUE(PresetSlug::isValid(PresetSlug::of(c.name))) << c.name;
    }
}

TEST(PresetSlug, AvoidsTakenSlugs) {
    EXPECT_EQ(PresetSlug::make("Zoom", {"zoom", "zoom-2"}), "zoom-3");
    EXPECT_EQ(PresetSlug::make("🎉", {"preset"}), "preset-2");
    // Taken slugs are compared exactly, so "Zoom" does not block "zoom".
    EXPECT_EQ(PresetSlug::make("Zoom", {"Zoom"}), "zoom");

    const std::string longName(70, 'x');
    const std::string full(60, 'x');
    // The suffix counts towards the limit of 60, so the base is cut to 58 before "-2" is added.
    EXPECT_EQ(PresetSlug::make(longName, {full}), std::string(58, 'x') + "-2");
    EXPECT_EQ(PresetSlug::make(longName, {full, std::string(58, 'x') + "-2"}), std::string(58, 'x') + "-3");

    // A cut that ends on a hyphen is not trimmed again, and the result is still valid.
    const std::string hyphenAt58 = std::string(57, 'y') + "-" + std::string(2, 'z');
    const std::string numbered = PresetSlug::make(hyphenAt58, {hyphenAt58});
    EXPECT_EQ(numbered, std::string(57, 'y') + "--2");
    EXPECT_TRUE(PresetSlug::isValid(numbered));
}

TEST(PresetSlug, Validity) {
    // Only the first character may not be a hyphen; trailing and doubled ones are valid, which the
    // numbered result above relies on.
    for (const std::string& valid : std::vector<std::string>{"a", "a-", "a--b", "0", std::string(60, 'z')}) {
        EXPECT_TRUE(PresetSlug::isValid(valid)) << valid;
    }
    for (const std::string& invalid :
         std::vector<std::string>{"", "-a", "A", "a_b", "a b", std::string(61, 'z'), std::string("é")}) {
        EXPECT_FALSE(PresetSlug::isValid(invalid)) << invalid;
    }
}

} // namespace
} // namespace kestrune
