/*
 * Checks the translations of the presets area, first in its own table and then through the shared
 * lookup that the interface uses. The second test matters because a key may also stand in a table
 * registered earlier, whose text wins. Portuguese is the source language, so there each key has to
 * come back unchanged.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Presets/PresetsStrings.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

TEST(PresetsStringsTests, TheTableSpeaksOfThisComputerNotOfAMac) {
    const TranslationTable table = PresetsStrings::table();
    // The count and the two end rows pin the table's size and order, so adding a row means
    // updating them.
    ASSERT_EQ(table.size(), 95U);
    EXPECT_EQ(table.front().source, "Presets");
    EXPECT_EQ(table.back().source, "Qualquer app");
    for (const auto& [source, translation] : table) {
        for (std::string_view text : {source, translation.en, translation.es}) {
            // The search is case-sensitive and matches parts of words, so a text with Macro in it
            // would fail too.
            EXPECT_EQ(text.find("Mac"), std::string_view::npos) << text;
        }
    }
    EXPECT_EQ(L10n::translate("Muda o computador", AppLanguage::spanish, table), "Cambia el ordenador");
    EXPECT_EQ(L10n::translate("Rotinas e pastas não vão no preset: são deste computador.",
                              AppLanguage::english, table),
              "Routines and folders do not go in the preset: they belong to this computer.");
}

// Some keys ("Fechar", "Exportar", "Importar", "Desfazer", "Voltar", "Knob") are translated by
// tables registered earlier, whose text is the one shown: it has to be the presets area's too.
TEST(PresetsStringsTests, EveryRowIsShownAsWrittenOnceTheInterfaceTablesAreRegistered) {
    UIStrings::bootstrap();
    for (const auto& [source, translation] : PresetsStrings::table()) {
        EXPECT_EQ(L10n::withLanguage(AppLanguage::english, {}, [&] { return L10n::tr(source); }),
                  translation.en);
        EXPECT_EQ(L10n::withLanguage(AppLanguage::spanish, {}, [&] { return L10n::tr(source); }),
                  translation.es);
        EXPECT_EQ(L10n::withLanguage(AppLanguage::portuguese, {}, [&] { return L10n::tr(source); }), source);
    }
    // This scope holds to the end of the test, so both formatted lookups are in Spanish. The
    // placeholder takes text as well as a number.
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(L10n::tr("O arquivo “%@” faz isto quando você aperta as teclas:", "atalhos.veskpreset"),
              "El archivo “atalhos.veskpreset” hace esto cuando pulsas las teclas:");
    EXPECT_EQ(L10n::tr("%@ teclas ficaram de fora (rotinas e pastas)", 3),
              "3 teclas quedaron fuera (rutinas y carpetas)");
}

} // namespace
} // namespace kestrune
