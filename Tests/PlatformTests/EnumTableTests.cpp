/*
 * Checks the enum helpers in both directions, case to text and text to case, on a small enum with
 * one name that ends in an underscore. The last test sends each listed case through both.
 */
#include "Platform/Values/EnumTable.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

KESTRUNE_ENUM(Fruit, apple, pageUp, default_, knobPress);

TEST(EnumTable, RawValuesAreTheCaseNamesWithoutAKeywordUnderscore) {
    EXPECT_EQ(rawValue(Fruit::apple), "apple");
    EXPECT_EQ(rawValue(Fruit::pageUp), "pageUp");
    EXPECT_EQ(rawValue(Fruit::default_), "default");
    static_assert(rawValue(Fruit::knobPress) == "knobPress");
}

TEST(EnumTable, FromRawIsExactAndCaseSensitive) {
    EXPECT_EQ(fromRaw<Fruit>("pageUp"), Fruit::pageUp);
    EXPECT_EQ(fromRaw<Fruit>("default"), Fruit::default_);
    // Lookup neither trims nor folds case, and default_ fails because its raw value is the text
    // without the underscore.
    for (const char* text : {"pageup", "PageUp", " pageUp", "pageUp ", "default_", ""}) {
        EXPECT_EQ(fromRaw<Fruit>(text), std::nullopt) << text;
    }
}

TEST(EnumTable, AllCasesInDeclarationOrder) {
    const auto& cases = allCases<Fruit>();
    ASSERT_EQ(cases.size(), 4u);
    EXPECT_EQ(cases[0], Fruit::apple);
    EXPECT_EQ(cases[3], Fruit::knobPress);
    for (Fruit fruit : cases) {
        EXPECT_EQ(fromRaw<Fruit>(rawValue(fruit)), fruit);
    }
}

} // namespace
} // namespace kestrune
