#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionsStrings.hpp"
#include "VeskUI/Design/DesignStrings.hpp"
#include "VeskUI/Settings/DictationTexts.hpp"
#include "VeskUI/Settings/SettingsStrings.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string_view>

namespace kestrune {
namespace {

TEST(MainStringsTests, TheWindowsTextsReadInEveryLanguage) {
    UIStrings::bootstrap();
    {
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(L10n::tr("Pausado"), "Paused");
        EXPECT_EQ(L10n::tr("Falta %@"), "%@ missing");
        EXPECT_EQ(L10n::tr("Knob"), "Knob");
        EXPECT_EQ(L10n::tr(ActionsStrings::sampleAddress), "https://www.example.com");
        EXPECT_EQ(L10n::tr("Kestrune"), "Kestrune");
    }
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(L10n::tr("O Atalho “%@” não existe mais na pasta Shortcuts do Kestrune.", "Backup"),
              "El Atajo «Backup» ya no existe en la carpeta Shortcuts de Kestrune.");
    EXPECT_EQ(L10n::tr("Kestrune"), "Kestrune");
    // The interface's own tables win over the core's preset facets, whose Spanish is "Knob".
    EXPECT_EQ(L10n::tr("Knob"), "Perilla");
    EXPECT_EQ(L10n::translate("Knob", AppLanguage::spanish, DesignStrings::table()), "Perilla");
}

TEST(MainStringsTests, DictationTextsSaySpeechStaysOnThisComputer) {
    EXPECT_EQ(allCases<DictationText>().size(), 12u);
    const auto isDictationText = [](std::string_view source) {
        return std::ranges::any_of(allCases<DictationText>(),
                                   [source](DictationText text) { return rawValue(text) == source; });
    };
    std::size_t rows = 0;
    for (const auto& [source, translation] : SettingsStrings::table()) {
        if (!isDictationText(source)) {
            continue;
        }
        ++rows;
        EXPECT_EQ(source.find("Mac"), std::string_view::npos) << source;
        EXPECT_EQ(translation.en.find("Apple"), std::string_view::npos) << source;
        EXPECT_EQ(translation.es.find("Mac"), std::string_view::npos) << source;
    }
    EXPECT_EQ(rows, 11u);

    // The section title has no row of its own: the action catalog's category names translate it.
    const std::string_view title = rawValue(DictationText::sectionTitle);
    EXPECT_EQ(L10n::translate(title, AppLanguage::spanish, SettingsStrings::table()), "Ditado");
    UIStrings::bootstrap();
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(L10n::tr(title), "Dictado");
    EXPECT_EQ(
        L10n::tr(rawValue(DictationText::actionNote)),
        "Habla y el texto se escribe en el campo activo. El audio se queda en este ordenador y nunca se "
        "graba.");
}

TEST(MainStringsTests, DictationLanguagesStartWithFollowingTheApp) {
    const auto languages = DictationSettingsChoices::languages();
    ASSERT_EQ(languages.size(), 4u);
    EXPECT_FALSE(languages[0].has_value());
    EXPECT_EQ(languages[1], DictationLanguage::portuguese);
    EXPECT_EQ(languages[2], DictationLanguage::english);
    EXPECT_EQ(languages[3], DictationLanguage::spanish);
}

} // namespace
} // namespace kestrune
