/*
 * Checks the sentences shown when a routine can't run or one of its steps fails, in three
 * languages. Each call builds its text in the language in force at that moment, so a LanguageScope
 * is opened first and ends with its block. The typing test also compares the dictation message for
 * the same failure, which has wording of its own.
 */
#include "VeskRules/Dictation/Dictation.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineText.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(RoutineTextTest, SentencesInTheLanguageInForceWithTheirArgumentAsGiven) {
    {
        const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
        EXPECT_EQ(RoutineText::commandExit(137), "O comando terminou com o código 137.");
        // Percent signs in a name must come through untouched; if the finished sentence were used
        // as a format, %@ and %d would be taken for further arguments.
        EXPECT_EQ(RoutineText::appNotFound("100% %@ %d"), "O app 100% %@ %d não está instalado.");
        // The sentence brings its own quotes, so a name that already has them shows them twice.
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
    // Opened outside a block, so Spanish lasts to the end of the test.
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(RoutineText::busy("Noite"), "La rutina “Noite” sigue en marcha.");
}

// Typing here needs the uinput node or an X display: a failure to type names them, as no
// permission of the desktop stands in the way.
TEST(RoutineTextTest, TypingFailuresSayWhatIsMissingHere) {
    struct Case {
        AppLanguage language;
        const char* routine;
        const char* dictation;
    };
    const Case cases[] = {
        {AppLanguage::portuguese, "Não consegui digitar o texto. Falta acesso a /dev/uinput ou uma tela X?",
         "Não consegui digitar o texto. Confira o acesso a /dev/uinput ou a tela X."},
        {AppLanguage::english, "Could not type the text. Is access to /dev/uinput or an X display missing?",
         "I could not type the text. Check the access to /dev/uinput or the X display."},
        {AppLanguage::spanish, "No pude escribir el texto. ¿Falta acceso a /dev/uinput o una pantalla X?",
         "No pude escribir el texto. Revisa el acceso a /dev/uinput o a la pantalla X."},
    };
    for (const Case& c : cases) {
        // Lasts for one pass, so that both messages of a row are built in that row's language.
        const L10n::LanguageScope scope(c.language, {});
        EXPECT_EQ(RoutineText::typingFailed(), c.routine);
        EXPECT_EQ(DictationFailure::cannotType().message(), c.dictation);
    }
}

} // namespace
} // namespace kestrune
