#include "VeskRules/Catalog/CatalogStrings.hpp"
#include "VeskRules/Catalog/CommandStrings.hpp"
#include "VeskRules/Knob/KnobStrings.hpp"
#include "VeskRules/L10n.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kestrune {
namespace {

TEST(CatalogStringsTest, HoldsEachPartOnceWithTheKnobTableMergedIn) {
    const TranslationTable table = CatalogStrings::table();
    std::set<std::string_view> keys;
    for (const TranslationEntry& entry : table) {
        EXPECT_TRUE(keys.insert(entry.source).second) << entry.source;
        EXPECT_FALSE(entry.translation.en.empty()) << entry.source;
        EXPECT_FALSE(entry.translation.es.empty()) << entry.source;
    }
    // 12 categories, 34 built-ins, 9 knob rows, 11 action rows and 10 looks, then the knob table.
    EXPECT_EQ(table.size(), 76 + KnobStrings::table().size());
    for (const TranslationEntry& knob : KnobStrings::table()) {
        EXPECT_TRUE(keys.contains(knob.source)) << knob.source;
    }
    struct Case {
        std::string_view source;
        std::string_view en;
        std::string_view es;
    };
    const Case cases[] = {
        {"Automação", "Automation", "Automatización"},
        {"Janelas do app", "App windows", "Ventanas de la app"},
        {"Par de atalhos", "Pair of shortcuts", "Par de atajos"},
        {"Áreas de trabalho", "Desktops", "Escritorios"},
        {"Knob: %@ ao segurar", "Knob: %@ while held", "Perilla: %@ al mantener"},
        {"Todos os apps", "All apps", "Todas las apps"},
        {"Meia-noite", "Midnight", "Medianoche"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(L10n::translate(c.source, AppLanguage::english, table), c.en);
        EXPECT_EQ(L10n::translate(c.source, AppLanguage::spanish, table), c.es);
    }
}

// A Portuguese text that two tables share must read the same in both, or the order of the tables
// would silently decide which one the user sees. "Mídia" is the one text meant to differ: the
// presets' category reads "Medios" in its own table, while the catalog's "Multimedia" is shown.
TEST(CatalogStringsTest, NoTextIsTranslatedTwoWaysAcrossTheTables) {
    const std::set<std::string_view> intendedDifferences = {"Mídia"};
    std::map<std::string_view, Translation> seen;
    std::vector<TranslationTable> tables(L10n::coreTables().begin(), L10n::coreTables().end());
    tables.push_back(KnobStrings::table());
    for (TranslationTable table : tables) {
        for (const TranslationEntry& entry : table) {
            const auto [present, inserted] = seen.try_emplace(entry.source, entry.translation);
            if (!inserted && !intendedDifferences.contains(entry.source)) {
                EXPECT_EQ(present->second.en, entry.translation.en) << entry.source;
                EXPECT_EQ(present->second.es, entry.translation.es) << entry.source;
            }
        }
    }
}

TEST(CatalogStringsTest, TheCatalogAndCommandTablesComeFirst) {
    const auto tables = L10n::coreTables();
    ASSERT_GE(tables.size(), 5U);
    EXPECT_EQ(tables[0].data(), CatalogStrings::table().data());
    EXPECT_EQ(tables[4].data(), CommandStrings::table().data());
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(L10n::tr(CommandStrings::commandFailed, "sem permissão"),
              "Could not run the command: sem permissão");
    EXPECT_EQ(L10n::tr(CommandStrings::cancelButton), "Cancel");
    EXPECT_EQ(L10n::tr("Grafite"), "Graphite");
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(L10n::tr("Mídia"), "Multimedia");
}

} // namespace
} // namespace kestrune
