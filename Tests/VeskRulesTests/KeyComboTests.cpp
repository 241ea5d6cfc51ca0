/*
 * Checks the value rules of modifier sets, key combinations and app references. Modifier sets are
 * plain bit masks that keep bits without a name, and equality of the other two types includes
 * their display text.
 */
#include "VeskRules/AppReference.hpp"
#include "VeskRules/KeyCombo.hpp"

#include <gtest/gtest.h>
#include <unordered_set>

namespace kestrune {
namespace {

TEST(ModifiersTest, KeepsUnnamedBitsThroughEveryOperation) {
    EXPECT_TRUE(Modifiers(0).isEmpty());
    // Command is 1 and shift is 8, together 9. The value 32 used below matches none of the five
    // named modifiers.
    EXPECT_EQ((Modifiers{Modifiers::command(), Modifiers::shift()}).rawValue(), 9);
    const Modifiers unnamed(32);
    EXPECT_FALSE(unnamed.isEmpty());
    for (Modifiers member : {Modifiers::command(), Modifiers::option(), Modifiers::control(),
                             Modifiers::shift(), Modifiers::function()}) {
        EXPECT_FALSE(unnamed.contains(member));
    }
    EXPECT_EQ(unnamed.unioned(Modifiers::command()).rawValue(), 33);
    EXPECT_EQ(Modifiers(33).subtracting(Modifiers::command()), unnamed);
    // In bits, 100001 and 000011 differ in 100010, which is 34. The shared command bit drops out
    // and the unnamed 32 stays.
    EXPECT_EQ(Modifiers(33).symmetricDifference(Modifiers(3)).rawValue(), 34);
    EXPECT_EQ(Modifiers(33).intersection(Modifiers(35)).rawValue(), 33);
    EXPECT_TRUE(Modifiers::command().isSubset(Modifiers(33)));
    EXPECT_TRUE(Modifiers(33).isSuperset(unnamed));
    EXPECT_TRUE(Modifiers::option().isDisjoint(Modifiers(33)));
}

TEST(ModifiersTest, InsertRemoveAndUpdateReportWhatWasPresent) {
    Modifiers set{Modifiers::shift()};
    const auto again = set.insert(Modifiers::shift());
    EXPECT_FALSE(again.inserted);
    EXPECT_EQ(again.memberAfterInsert, Modifiers::shift());
    EXPECT_EQ(set.rawValue(), 8);
    EXPECT_TRUE(set.insert(Modifiers::command()).inserted);
    EXPECT_EQ(set.rawValue(), 9);

    EXPECT_EQ(set.remove(Modifiers::option()), std::nullopt);
    EXPECT_EQ(set.rawValue(), 9);
    // Removing 3 (command and option) from 9 returns the part that was present, command, and
    // leaves shift, 8.
    EXPECT_EQ(set.remove(Modifiers(3)), Modifiers::command());
    EXPECT_EQ(set.rawValue(), 8);

    EXPECT_EQ(set.update(Modifiers::control()), std::nullopt);
    // The set already holds 8 and 4 here, so the whole argument is returned as the earlier value.
    EXPECT_EQ(set.update(Modifiers(12)), Modifiers(12));
    EXPECT_EQ(set.rawValue(), 12);
}

TEST(KeyComboTest, TheLabelIsPartOfTheValue) {
    const KeyCombo symbol{8, Modifiers{Modifiers::command()}, "⌘C"};
    const KeyCombo words{8, Modifiers{Modifiers::command()}, "Command C"};
    EXPECT_NE(symbol, words);
    EXPECT_EQ(symbol, (KeyCombo{8, Modifiers(1), "⌘C"}));
    // The repeated symbol collapses into one entry, while the same shortcut under another label
    // keeps its own.
    const std::unordered_set<KeyCombo> set{symbol, words, symbol};
    EXPECT_EQ(set.size(), 2U);
}

TEST(AppReferenceTest, SameIdentityDifferentValue) {
    const AppReference first{"com.example.notes", "Notes"};
    const AppReference renamed{"com.example.notes", "Notas"};
    EXPECT_NE(first, renamed);
    EXPECT_EQ(first.id(), renamed.id());
}

} // namespace
} // namespace kestrune
