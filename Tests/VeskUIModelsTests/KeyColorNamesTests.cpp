/*
 * Checks that a ready colour gets its name in the language in force and that another colour falls
 * back to its hex text.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/KeyColors/KeyColorNames.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(KeyColorNamesTests, AReadyColourIsNamedInTheLanguageAndAnyOtherByItsHexText) {
    UIStrings::bootstrap();
    struct Case {
        AppLanguage language;
        const char* orange;
        const char* white;
    };
    for (const Case& c :
         {Case{AppLanguage::portuguese, "Laranja", "Branco"}, Case{AppLanguage::english, "Orange", "White"},
          Case{AppLanguage::spanish, "Naranja", "Blanco"}}) {
        const L10n::LanguageScope scope(c.language, {});
        // The match is by colour value, so lower-case hex still finds orange.
        EXPECT_EQ(KeyColorNames::name(*KeyColor::fromHex("#ff8a1f")), c.orange);
        EXPECT_EQ(KeyColorNames::name(KeyColor::white), c.white);
        // The fallback is written in one form, with a hash and capitals, in all three languages.
        EXPECT_EQ(KeyColorNames::name(*KeyColor::fromHex("12ab34")), "#12AB34");
        // One step off a ready colour is not that colour.
        EXPECT_EQ(KeyColorNames::name(*KeyColor::fromHex("#FF8A1E")), "#FF8A1E");
    }
}

} // namespace
} // namespace kestrune
