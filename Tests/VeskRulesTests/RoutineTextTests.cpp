#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineText.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(RoutineTextTest, SentencesInTheLanguageInForceWithTheirArgumentAsGiven) {
    {
        const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
        EXPECT_EQ(RoutineText::commandExit(137), "O comando terminou com o código 137.");
        EXPECT_EQ(RoutineText::appNotFound("100% %@ %d"), "O app 100% %@ %d não está instalado.");
        EXPECT_EQ(RoutineText::busy("“Manhã”"), "A rotina ““Manhã”” ainda está rodando.");
        EXPECT_EQ(RoutineText::notFound(), "Essa rotina não existe mais.");
    }
    {
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(RoutineText::commandExit(137), "The command ended with code 137.");
        EXPECT_EQ(RoutineText::commandTimeout(1800), "The command ran past 1800 s and was stopped.");
        EXPECT_EQ(RoutineText::invalidAddress("exa mple"), "The address exa mple is not valid.");
        EXPECT_EQ(RoutineText::browserNotFound("Firefox"), "The browser Firefox is not installed.");
        EXPECT_EQ(RoutineText::shortcutFailed("Backup"), "Could not run the Shortcut “Backup”.");
        EXPECT_EQ(RoutineText::couldNotOpenAddresses(), "Could not open the addresses.");
        EXPECT_EQ(RoutineText::commandCouldNotStart(), "Could not start the command.");
        EXPECT_EQ(RoutineText::commandEmpty(), "The command is empty.");
    }
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(RoutineText::typingFailed(), "No pude escribir el texto. ¿Falta el permiso de Accesibilidad?");
    EXPECT_EQ(RoutineText::busy("Noite"), "La rutina “Noite” sigue en marcha.");
}

} // namespace
} // namespace kestrune
