/*
 * Pins the exact texts shown for routine steps and for actions that start a routine, in
 * Portuguese, English and Spanish. The fixture puts Portuguese in force before each test body, and
 * tests that need another language open a nested scope, which ends with its block. Tables of cases
 * feed inputs to the presentation functions and compare whole strings, so a changed quote mark or
 * space is enough to fail.
 */
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using Presentation = RoutineStepPresentation;

const AppReference browserApp{"com.google.Chrome", "Google Chrome"};

class RoutineStepPresentationTest : public ::testing::Test {
protected:
    // A member rather than a local, so it is built anew for each test and lasts until the test
    // body ends.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(RoutineStepPresentationTest, EveryKindHasATitleAndASymbol) {
    struct Case {
        RoutineStepKind kind;
        std::string_view pt;
        std::string_view en;
        std::string_view es;
        std::string_view symbol;
    };
    const Case cases[] = {
        {RoutineStepKind::openApp, "Abrir app", "Open app", "Abrir app", "app.badge"},
        {RoutineStepKind::openURLs, "Abrir endereços", "Open addresses", "Abrir direcciones", "globe"},
        {RoutineStepKind::runShortcut, "Rodar Atalho", "Run Shortcut", "Ejecutar Atajo",
         "square.2.layers.3d"},
        {RoutineStepKind::typeText, "Digitar texto", "Type text", "Escribir texto", "text.cursor"},
        {RoutineStepKind::wait, "Esperar", "Wait", "Esperar", "hourglass"},
        {RoutineStepKind::runCommand, "Executar comando", "Run command", "Ejecutar comando", "terminal"},
    };
    // A kind added without a row here stops the test, since the number of rows would no longer
    // match the number of kinds.
    ASSERT_EQ(std::size(cases), allCases<RoutineStepKind>().size());
    for (const Case& c : cases) {
        EXPECT_EQ(Presentation::kindTitle(c.kind), c.pt);
        EXPECT_EQ(Presentation::symbolName(c.kind), c.symbol);
        // Covers the fixture's Portuguese until this pass of the loop ends; if it lasted longer,
        // the next row's Portuguese title would be compared in the wrong language.
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(Presentation::kindTitle(c.kind), c.en);
        const L10n::LanguageScope spanish(AppLanguage::spanish, {});
        EXPECT_EQ(Presentation::kindTitle(c.kind), c.es);
    }
    EXPECT_EQ(Presentation::kindTitle(RoutineStep::Wait{1}), "Esperar");
}

TEST_F(RoutineStepPresentationTest, OneLineSummaries) {
    // Forty characters are still shown whole, while 41 become the first 40 followed by an ellipsis
    // inside the quotes.
    const std::string forty(40, 's');
    struct Case {
        RoutineStep step;
        std::string summary;
    };
    // App names and typed text keep their spaces, so three spaces are not an empty text, while a
    // command is reduced to its first line that isn't blank, trimmed. In typed text a CRLF pair
    // becomes one ⏎ and a tab becomes ⇥. An empty address list leaves the browser out of the
    // summary.
    const Case cases[] = {
        {RoutineStep::OpenApp{{"com.tinyspeck.slackmacgap", " Slack "}}, "Abrir  Slack "},
        {RoutineStep::OpenURLs{{}, browserApp}, "Nenhum endereço"},
        {RoutineStep::OpenURLs{{"a.com", "b.com"}, browserApp}, "Abrir endereços (2) em Google Chrome"},
        {RoutineStep::OpenURLs{{"a.com"}, std::nullopt}, "Abrir endereços (1)"},
        {RoutineStep::RunShortcut{forty}, "Atalho “" + forty + "”"},
        {RoutineStep::RunShortcut{forty + "t"}, "Atalho “" + forty + "…”"},
        {RoutineStep::TypeText{""}, "Texto vazio"},
        {RoutineStep::TypeText{"   "}, "Inserir “   ”"},
        {RoutineStep::TypeText{"oi\r\ntchau\t"}, "Inserir “oi⏎tchau⇥”"},
        {RoutineStep::Wait{0.25}, "Esperar 0.25 s"},
        {RoutineStep::Wait{300}, "Esperar 300 s"},
        {RoutineStep::Wait{1.2345678}, "Esperar 1.23457 s"},
        {RoutineStep::command("\n\n   \n  make test  \nrm -rf x"), "Executar “make test”"},
        {RoutineStep::command(" \t\n\r\n\u2028 "), "Comando vazio"},
        {RoutineStep::command(""), "Comando vazio"},
        {RoutineStep::command(std::string(41, 'c')), "Executar “" + std::string(40, 'c') + "…”"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(Presentation::summary(c.step), c.summary);
    }
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(Presentation::summary(RoutineStep::OpenURLs{{"a.com"}, browserApp}),
              "Open addresses (1) in Google Chrome");
    EXPECT_EQ(Presentation::summary(RoutineStep::Wait{2.5}), "Wait 2.5 s");
}

TEST_F(RoutineStepPresentationTest, WholeSecondsHaveNoDecimalPoint) {
    EXPECT_EQ(Presentation::formattedSeconds(5.0), "5");
    EXPECT_EQ(Presentation::formattedSeconds(2.5), "2.5");
    EXPECT_EQ(Presentation::formattedSeconds(0.0), "0");
    EXPECT_EQ(Presentation::formattedSeconds(-0.0), "0");
    // Six significant digits, which cut 1.2345678 to 1.23457 in the summaries, would not hold this
    // number; being whole, it is written in full instead of with an exponent.
    EXPECT_EQ(Presentation::formattedSeconds(1234567.0), "1234567");
    EXPECT_EQ(Presentation::formattedSeconds(1e-7), "1e-07");
}

TEST_F(RoutineStepPresentationTest, FirstLineSkipsBlankLinesOfEveryBreak) {
    struct Case {
        std::string_view text;
        std::optional<std::string> line;
    };
    // U+2029 ends a line just as \n does, and Unicode spaces are trimmed from both ends, but
    // spaces inside the line stay, as in “echo  oi”. Text made only of blanks gives no value
    // rather than an empty string.
    const Case cases[] = {
        {"echo oi", "echo oi"},
        {"\n\n  \t\necho  oi \t\nls", "echo  oi"},
        {"\r\n\u000B\u000C\u0085\u2028\u2029\u00A0\u3000 x", "x"},
        {"\u2003a b\u2003\u2029c", "a b"},
        {"", std::nullopt},
        {" \n\t\r ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Presentation::firstLine(c.text), c.line);
    }
}

TEST_F(RoutineStepPresentationTest, ActionTitlesNameRoutinesFromTheList) {
    const Uuid morning = *Uuid::fromString("6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F");
    const Uuid blank = *Uuid::fromString("11111111-0D4A-4F7B-9C3E-1A2B3C4D5E6F");
    const std::vector<Routine> routines = {
        {.id = morning, .name = "  Manhã "},
        {.id = blank, .name = " \t"},
    };
    EXPECT_EQ(title(Action::runRoutine(morning), routines), "Manhã");
    EXPECT_EQ(title(Action::runRoutine(blank), routines), "Rotina sem nome");
    // A default Uuid matches neither entry, so the routine counts as removed; the blank one above
    // is found, but its name trims to nothing.
    EXPECT_EQ(title(Action::runRoutine(Uuid{}), routines), "Rotina removida");
    EXPECT_EQ(title(Action::original(), routines), title(Action::original()));
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(title(Action::runRoutine(Uuid{}), routines), "Removed routine");
    EXPECT_EQ(title(Action::runRoutine(blank), routines), "Unnamed routine");
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(title(Action::runRoutine(blank), routines), "Rutina sin nombre");
}

} // namespace
} // namespace kestrune
