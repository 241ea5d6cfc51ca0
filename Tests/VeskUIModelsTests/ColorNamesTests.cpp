/*
 * Checks that colours get spoken names instead of codes, in Portuguese, English and Spanish. One
 * test walks the swatch rows of the appearance settings and demands a distinct word name within
 * each row; the other names free colours by hue and lightness. ColorNames::sourceName gives the
 * Portuguese text, which doubles as the translation key, and ColorNames::name gives it in the
 * language of the active L10n scope. UIStrings::bootstrap runs first in both tests.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/AppearanceEditing.hpp"
#include "VeskUI/Design/ColorNames.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// The rows of swatches the appearance settings show: the accents, then each part of the keyboard.
std::vector<std::vector<RGBColor>> swatchRows() {
    std::vector<std::vector<RGBColor>> rows{
        {AppearanceEditing::accentChoices().begin(), AppearanceEditing::accentChoices().end()}};
    // Iterating over the enum means that a new keyboard part gets its own row here, and so its
    // names are checked without touching the test.
    for (const KeyboardPart part : allCases<KeyboardPart>()) {
        rows.push_back(AppearanceEditing::swatches(part, KeyboardLook::presets()));
    }
    return rows;
}

TEST(ColorNamesTests, EverySwatchOfTheSettingsHasAWordNameOfItsOwnInItsRowInEveryLanguage) {
    UIStrings::bootstrap();
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        const L10n::LanguageScope scope(language, {});
        for (const std::vector<RGBColor>& row : swatchRows()) {
            // A fresh set for each row: the same name may occur in two rows, but within one row
            // two swatches with one name could not be told apart by it.
            std::set<std::string> names;
            for (const RGBColor color : row) {
                const std::string name = ColorNames::name(color);
                EXPECT_FALSE(name.empty() || name.starts_with('#')) << fmt::format("{:06X}", color.hex());
                // insert reports false in second when the name is already there, so this catches
                // the later of two equal names.
                EXPECT_TRUE(names.insert(name).second) << "twice in a row: " << name;
                // Portuguese is the source language, so only the other two need an entry in the
                // translation table.
                if (language != AppLanguage::portuguese) {
                    EXPECT_TRUE(L10n::hasTranslation(ColorNames::sourceName(color))) << name;
                }
            }
        }
    }
}

// Lightness picks the qualifier: 800000 at 0.25 is dark red, FFFF99 at 0.8 is light yellow, and
// FF0000 at 0.5 is plain red. Hue wraps round, so F01040 at about 347 degrees is still red. 303033
// has a slight blue cast but too little saturation to count as blue.
TEST(ColorNamesTests, AFreeColourIsNamedByItsHueAndLightness) {
    UIStrings::bootstrap();
    const struct {
        std::uint32_t hex;
        std::string_view portuguese, english, spanish;
    } cases[] = {
        {0x000000, "Preto", "Black", "Negro"},
        {0xFFFFFF, "Branco", "White", "Blanco"},
        {0x808080, "Cinza", "Grey", "Gris"},
        {0x303033, "Cinza-escuro", "Dark grey", "Gris oscuro"},
        {0xFF0000, "Vermelho", "Red", "Rojo"},
        {0xF01040, "Vermelho", "Red", "Rojo"}, // just short of the full turn
        {0x800000, "Vermelho escuro", "Dark red", "Rojo oscuro"},
        {0xFFA500, "Laranja", "Orange", "Naranja"},
        {0xFFFF99, "Amarelo claro", "Light yellow", "Amarillo claro"},
        {0x003300, "Verde escuro", "Dark green", "Verde oscuro"},
        {0x00CED1, "Ciano", "Cyan", "Cian"},
        {0x0000FF, "Azul", "Blue", "Azul"},
        {0x8000FF, "Violeta", "Violet", "Violeta"},
        {0xFF00FF, "Magenta", "Magenta", "Magenta"},
        {0xFFB6D9, "Rosa claro", "Light pink", "Rosa claro"},
        // One step off a ready colour is described, not named after it.
        {0x14202F, "Azul escuro", "Dark blue", "Azul oscuro"},
    };
    for (const auto& test : cases) {
        const RGBColor color(test.hex);
        // Checked outside any language scope, since this is the key and not the text shown. The
        // loop below then opens one scope per language for the translated name.
        EXPECT_EQ(ColorNames::sourceName(color), test.portuguese) << fmt::format("{:06X}", test.hex);
        for (const auto& [language, expected] :
             {std::pair{AppLanguage::english, test.english}, std::pair{AppLanguage::spanish, test.spanish}}) {
            const L10n::LanguageScope scope(language, {});
            EXPECT_EQ(ColorNames::name(color), expected) << fmt::format("{:06X}", test.hex);
        }
    }
}

} // namespace
} // namespace kestrune
