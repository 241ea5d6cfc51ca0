#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/ProfileWording.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// A name says "profile" only as a word of its own, in any of the three languages, whatever its
// case or accents: the word inside another ("Profiler", "Perfilado") or in the plural is the
// person's own and takes the word beside it.
TEST(ProfileWordingTests, ANameThatSaysProfileIsTitledByItselfInEveryLanguage) {
    UIStrings::bootstrap();
    struct Case {
        const char* name;
        const char* portuguese;
        const char* english;
        const char* spanish;
    };
    const Case cases[] = {
        {"Novo perfil", "Novo perfil", "Novo perfil", "Novo perfil"},
        {"New profile", "New profile", "New profile", "New profile"},
        {"PERFIL de trabajo", "PERFIL de trabajo", "PERFIL de trabajo", "PERFIL de trabajo"},
        {"Profile:games", "Profile:games", "Profile:games", "Profile:games"},
        {"Pérfil", "Pérfil", "Pérfil", "Pérfil"},
        {"Writing", "Perfil Writing", "Writing profile", "Perfil Writing"},
        {"Profiler", "Perfil Profiler", "Profiler profile", "Perfil Profiler"},
        {"Perfilado", "Perfil Perfilado", "Perfilado profile", "Perfil Perfilado"},
        {"Old profiles", "Perfil Old profiles", "Old profiles profile", "Perfil Old profiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfileWording::title(c.name), c.portuguese);
        {
            const L10n::LanguageScope english(AppLanguage::english, {});
            EXPECT_EQ(ProfileWording::title(c.name), c.english);
        }
        const L10n::LanguageScope spanish(AppLanguage::spanish, {});
        EXPECT_EQ(ProfileWording::title(c.name), c.spanish);
    }
}

} // namespace
} // namespace kestrune
