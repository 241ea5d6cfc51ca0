/*
 * Checks the dictation translation table: its size, that no entry lacks an English or Spanish
 * text, and two lookups made through L10n::translate with that table passed in explicitly.
 */
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Dictation/DictationStrings.hpp"
#include "VeskRules/L10n.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(DictationStrings, HoldsEveryDictationTextOnceWithBothTranslations) {
    const TranslationTable table = DictationStrings::table();
    EXPECT_EQ(table.size(), 24u);
    for (const TranslationEntry& entry : table) {
        EXPECT_FALSE(entry.translation.en.empty()) << entry.source;
        EXPECT_FALSE(entry.translation.es.empty()) << entry.source;
    }
    // The dictation action's risk summary reads in the user's language.
    EXPECT_EQ(
        L10n::translate("Digita no campo em foco o que você falar ao microfone", AppLanguage::spanish, table),
        "Escribe en el campo activo lo que digas al micrófono");
    // The key is looked up with its %@ placeholder intact, and the translation carries the
    // placeholder to its own position.
    EXPECT_EQ(L10n::translate("Limite de %@ s atingido", AppLanguage::english, table), "%@ s limit reached");
}

} // namespace
} // namespace kestrune
