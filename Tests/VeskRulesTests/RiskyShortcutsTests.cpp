/*
 * Checks the table of key combinations that call for a warning: how its rows are read, which
 * combinations match and what each row says in three languages. A row gets its key code and
 * modifiers from its notation, match() compares those two, and the matching row supplies the
 * sentence. The sentences are also exported as translations and appended to the table of risk
 * texts, keyed by their Portuguese wording.
 */
#include "RulesSamples.hpp"
#include "VeskRules/Catalog/ActionRiskStrings.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/RiskyShortcuts.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace kestrune {
namespace {

using testing::combo;

TEST(RiskyShortcutsTest, RowsAreReadFromTheirNotation) {
    const auto& rows = RiskyShortcutTable::rows();
    // Stops the test if the size is wrong, since rows up to index 8 are read below. Moving or
    // inserting a row means changing these indexes too.
    ASSERT_EQ(rows.size(), 9U);
    EXPECT_EQ(rows[0].notation, "⌥⇧⌘Q");
    EXPECT_EQ(rows[0].keyCode, 12);
    EXPECT_EQ(rows[0].modifiers.rawValue(), 11);
    EXPECT_EQ(rows[4].keyCode, 53);
    EXPECT_EQ(rows[4].modifiers.rawValue(), 3);
    EXPECT_EQ(rows[8].notation, "⌥⌘⌫");
    EXPECT_EQ(rows[8].keyCode, 51);
    EXPECT_EQ(rows[8].does.en, "ends the graphical session at once where X has this combination turned on, "
                               "losing what was not saved");
}

// ⌘ and ⌃ both post Ctrl here: ⌃⌘Q is Ctrl+Q, which quits the app in front as ⌘Q does, and the two
// rows say so in one sentence. No row claims what only the other system does.
TEST(RiskyShortcutsTest, EachRowSaysWhatItsCombinationDoesAsPostedHere) {
    struct Case {
        std::string_view notation;
        const char* pt;
        const char* en;
        const char* es;
    };
    const Case cases[] = {
        {"⌃⌘Q", "fecha o app em primeiro plano", "quits the app in front", "cierra la app en primer plano"},
        {"⌘Q", "fecha o app em primeiro plano", "quits the app in front", "cierra la app en primer plano"},
        {"⇧⌘Q", "fecha o navegador ou o terminal em primeiro plano, com todas as janelas",
         "quits the browser or the terminal in front, with all its windows",
         "cierra el navegador o la terminal en primer plano, con todas sus ventanas"},
        {"⌥⌘⎋", "no Plasma e no Xfce, troca o ponteiro por um que força o fechamento da janela clicada",
         "on Plasma and Xfce, turns the pointer into one that force-closes the window clicked",
         "en Plasma y Xfce, cambia el puntero por uno que fuerza el cierre de la ventana en la que se hace "
         "clic"},
        {"⇧⌘⌫", "não tem função própria no Linux: faz o que o app em primeiro plano lhe der",
         "has no meaning of its own on Linux: it does whatever the app in front gives it",
         "no tiene función propia en Linux: hace lo que le dé la app en primer plano"},
    };
    for (const Case& c : cases) {
        // Finds the row through match() instead of by position, so these cases do not depend on
        // the order of the table.
        const auto row = RiskyShortcutTable::match(*ShortcutNotation::combo(c.notation));
        ASSERT_TRUE(row) << c.notation;
        EXPECT_EQ(row->does, (CommandText{c.pt, c.en, c.es})) << c.notation;
    }
    // Compared as whole Portuguese sentences against every row, including those that the cases
    // above leave out.
    const std::set<std::string_view> falseHere = {"bloqueia a tela", "sai da conta agora, sem perguntar",
                                                  "esvazia a Lixeira sem perguntar"};
    for (const RiskyShortcut& row : RiskyShortcutTable::rows()) {
        EXPECT_FALSE(falseHere.contains(row.does.pt)) << row.notation;
    }
}

TEST(RiskyShortcutsTest, MatchesKeyAndModifiersIgnoringFunctionAndLabel) {
    struct Case {
        KeyCombo combo;
        // nullopt means that no row may match.
        std::optional<std::string_view> notation;
    };
    // Adds the function modifier and a misleading label to ⌘Q. Neither takes part in the
    // comparison, so the ⌘Q row must still be found.
    KeyCombo quitWithFunction = combo("⌘Q");
    quitWithFunction.modifiers = quitWithFunction.modifiers.unioned(Modifiers::function());
    quitWithFunction.label = "whatever";
    // Apart from the function modifier, the set must be exactly equal. ⌥⌘Q has one modifier more
    // than ⌘Q and one fewer than ⌥⇧⌘Q, so it matches neither; ⌃⌥⌘⌫ fails because it adds ⌃ to a
    // listed combination.
    const Case cases[] = {
        {combo("⌘Q"), "⌘Q"},         {quitWithFunction, "⌘Q"},     {combo("⌥⇧⌘Q"), "⌥⇧⌘Q"},
        {combo("⌥⇧⌘⎋"), "⌥⇧⌘⎋"},     {combo("⇧⌘⌫"), "⇧⌘⌫"},        {combo("⌥⌘Q"), std::nullopt},
        {combo("⌘W"), std::nullopt}, {combo("⇧⌘⎋"), std::nullopt}, {combo("⌃⌥⌘⌫"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo.label);
        const auto row = RiskyShortcutTable::match(c.combo);
        // Turns a missing row into nullopt, so one comparison covers both a wrong row and an
        // unexpected match.
        EXPECT_EQ(row ? std::optional<std::string_view>(row->notation) : std::nullopt, c.notation);
    }
}

TEST(RiskyShortcutsTest, DescriptionsJoinTheRiskTableAfterItsOwnRows) {
    const TranslationTable translations = RiskyShortcutTable::translations();
    // Nine rows give five entries, because rows with the same sentence share one translation.
    ASSERT_EQ(translations.size(), 5U);
    EXPECT_EQ(L10n::translate("fecha o app em primeiro plano", AppLanguage::english, translations),
              "quits the app in front");
    EXPECT_EQ(L10n::translate("fecha o app em primeiro plano", AppLanguage::spanish, translations),
              "cierra la app en primer plano");

    const TranslationTable table = ActionRiskStrings::table();
    // The 13 texts of the risk table take indexes 0 to 12 and the five descriptions follow from
    // 13, so the entries checked below lie on both sides of the join.
    ASSERT_EQ(table.size(), 13U + 5U);
    EXPECT_EQ(table[0].source, "Abre o app %@");
    EXPECT_EQ(table[12].source, "Este arquivo pode executar um programa. Abrir?");
    EXPECT_EQ(table[13].source, "não tem função própria no Linux: faz o que o app em primeiro plano lhe der");
    std::set<std::string_view> keys;
    for (const TranslationEntry& entry : table) {
        // insert() reports false for a source already seen. The source is the lookup key, so a
        // repeated one could not be told apart from the first.
        EXPECT_TRUE(keys.insert(entry.source).second) << entry.source;
    }
    // tr() is given no table, so these two lines show that both halves of the joined table can be
    // reached through the ordinary lookup.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(L10n::tr("Este arquivo pode executar um programa. Abrir?"),
              "This file may run a program. Open it?");
    EXPECT_EQ(L10n::tr("fecha o app em primeiro plano"), "quits the app in front");
}

} // namespace
} // namespace kestrune
