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
    ASSERT_EQ(rows.size(), 9U);
    EXPECT_EQ(rows[0].notation, "⌥⇧⌘Q");
    EXPECT_EQ(rows[0].keyCode, 12);
    EXPECT_EQ(rows[0].modifiers.rawValue(), 11);
    EXPECT_EQ(rows[4].keyCode, 53);
    EXPECT_EQ(rows[4].modifiers.rawValue(), 3);
    EXPECT_EQ(rows[8].notation, "⌥⌘⌫");
    EXPECT_EQ(rows[8].keyCode, 51);
    EXPECT_EQ(rows[8].does.en, "deletes the selection in the file manager for good");
}

TEST(RiskyShortcutsTest, MatchesKeyAndModifiersIgnoringFunctionAndLabel) {
    struct Case {
        KeyCombo combo;
        std::optional<std::string_view> notation;
    };
    KeyCombo quitWithFunction = combo("⌘Q");
    quitWithFunction.modifiers = quitWithFunction.modifiers.unioned(Modifiers::function());
    quitWithFunction.label = "whatever";
    const Case cases[] = {
        {combo("⌘Q"), "⌘Q"},         {quitWithFunction, "⌘Q"},     {combo("⌥⇧⌘Q"), "⌥⇧⌘Q"},
        {combo("⌥⇧⌘⎋"), "⌥⇧⌘⎋"},     {combo("⇧⌘⌫"), "⇧⌘⌫"},        {combo("⌥⌘Q"), std::nullopt},
        {combo("⌘W"), std::nullopt}, {combo("⇧⌘⎋"), std::nullopt}, {combo("⌃⌥⌘⌫"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo.label);
        const auto row = RiskyShortcutTable::match(c.combo);
        EXPECT_EQ(row ? std::optional<std::string_view>(row->notation) : std::nullopt, c.notation);
    }
}

TEST(RiskyShortcutsTest, DescriptionsJoinTheRiskTableAfterItsOwnRows) {
    const TranslationTable translations = RiskyShortcutTable::translations();
    ASSERT_EQ(translations.size(), 9U);
    EXPECT_EQ(L10n::translate("bloqueia a tela", AppLanguage::english, translations), "locks the screen");
    EXPECT_EQ(L10n::translate("bloqueia a tela", AppLanguage::spanish, translations), "bloquea la pantalla");

    const TranslationTable table = ActionRiskStrings::table();
    ASSERT_EQ(table.size(), 12U + 9U);
    EXPECT_EQ(table[0].source, "Abre o app %@");
    EXPECT_EQ(table[11].source, "Este arquivo pode executar um programa. Abrir?");
    EXPECT_EQ(table[12].source, "sai da conta agora, sem perguntar");
    std::set<std::string_view> keys;
    for (const TranslationEntry& entry : table) {
        EXPECT_TRUE(keys.insert(entry.source).second) << entry.source;
    }
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(L10n::tr("Este arquivo pode executar um programa. Abrir?"),
              "This file may run a program. Open it?");
    EXPECT_EQ(L10n::tr("esvazia a Lixeira sem perguntar"), "empties the Trash without asking");
}

} // namespace
} // namespace kestrune
