/*
 * Checks the summary, failure count and success flag of a routine run. Two helpers build a
 * RoutineReport from step outcomes, and summary() chooses its sentence from the cancelled flag,
 * the number of steps and the number of failures. After a failure it adds the detail and the end
 * of the output of the first failed step. The sentence follows the language in force at the time
 * of the call, while titles and details appear as stored.
 */
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineReport.hpp"
#include "VeskRules/Routines/RoutineText.hpp"

#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

using Status = RoutineStepOutcome::Status;

// Detail and output are left out by default. For the output this differs from an empty string, as
// the last cases of the summary test show.
RoutineStepOutcome outcome(std::string title, Status status, std::optional<std::string> detail = std::nullopt,
                           std::optional<std::string> output = std::nullopt) {
    return {std::move(title), status, std::move(detail), std::move(output)};
}

RoutineReport report(std::vector<RoutineStepOutcome> outcomes, bool cancelled = false) {
    return {Uuid{}, "Manhã", std::move(outcomes), cancelled};
}

class RoutineReportTest : public ::testing::Test {
protected:
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

// The cancelled flag is looked at first: a stopped run says so even with a failed step, which is
// still counted. A stopped run is never a success, whereas one without steps is. Skipped and
// cancelled steps are not failures.
TEST_F(RoutineReportTest, SummarySaysHowTheRunEnded) {
    struct Case {
        RoutineReport report;
        std::string summary;
        std::size_t failures;
        bool success;
    };
    // Detail and output are joined by a space when present. A missing output adds nothing, but an
    // empty one still brings its space, hence the two blanks in the last case. Step numbers start
    // at 1, so a failure at index 1 is step 2.
    const Case cases[] = {
        {report({outcome("Esperar", Status::failed, "x")}, true), "Rotina “Manhã” interrompida.", 1, false},
        {report({}, true), "Rotina “Manhã” interrompida.", 0, false},
        {report({}), "A rotina “Manhã” não tem passos.", 0, true},
        {report({outcome("Esperar", Status::skipped), outcome("Esperar", Status::cancelled)}),
         "Rotina “Manhã” concluída.", 0, true},
        {report({outcome("Executar comando", Status::failed, RoutineText::commandExit(2), "boom\n")}),
         "Rotina “Manhã”: o passo 1 (Executar comando) falhou. O comando terminou com o código 2. boom\n", 1,
         false},
        {report({outcome("Abrir app", Status::succeeded), outcome("Rodar Atalho", Status::failed, "a", "out"),
                 outcome("Esperar", Status::failed, "b", "other")}),
         "Rotina “Manhã”: 2 passos falharam. O primeiro foi o passo 2 (Rodar Atalho). a out", 2, false},
        {report({outcome("Esperar", Status::failed)}), "Rotina “Manhã”: o passo 1 (Esperar) falhou. ", 1,
         false},
        {report({outcome("Esperar", Status::failed, "")}), "Rotina “Manhã”: o passo 1 (Esperar) falhou. ", 1,
         false},
        {report({outcome("Esperar", Status::failed, "", "")}),
         "Rotina “Manhã”: o passo 1 (Esperar) falhou.  ", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(c.report.summary(), c.summary);
        EXPECT_EQ(c.report.failureCount(), c.failures);
        EXPECT_EQ(c.report.isSuccess(), c.success);
    }
}

TEST_F(RoutineReportTest, ShowsOnlyTheLastTwoHundredCharactersOfTheOutput) {
    // "e" with a combining accent: one character of two code points and three bytes.
    std::string accented;
    for (int index = 0; index < 200; ++index) {
        accented += "e\u0301";
    }
    // 300 plain and 200 accented characters: 500 characters, 700 code points, 900 bytes. Keeping
    // the last 200 characters leaves exactly the accented part, while counting code points would
    // keep only half of it.
    const std::string output = std::string(300, 'h') + accented;
    EXPECT_EQ(report({outcome("Executar comando", Status::failed, "detalhe", output)}).summary(),
              "Rotina “Manhã”: o passo 1 (Executar comando) falhou. detalhe " + accented);
    // 201 characters, one over the limit, so only the leading h is dropped. The detail is missing
    // here, and no extra space takes its place.
    EXPECT_EQ(report({outcome("Executar comando", Status::failed, std::nullopt, "h" + accented)}).summary(),
              "Rotina “Manhã”: o passo 1 (Executar comando) falhou. " + accented);
    EXPECT_EQ(report({outcome("Executar comando", Status::failed, std::nullopt, "curto")}).summary(),
              "Rotina “Manhã”: o passo 1 (Executar comando) falhou. curto");
}

TEST_F(RoutineReportTest, SummaryFollowsTheLanguage) {
    // Built while Portuguese is in force and read in English below, which shows that the report
    // stores no finished sentence.
    const RoutineReport failed = report({outcome("Run command", Status::failed, "d")});
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(failed.summary(), "Routine “Manhã”: step 1 (Run command) failed. d");
    EXPECT_EQ(report({}, true).summary(), "Routine “Manhã” stopped.");
    // Scopes nest: this one takes over from the English one until the end of the test, where they
    // are undone in reverse order.
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(report({outcome("x", Status::succeeded)}).summary(), "Rutina “Manhã” terminada.");
}

} // namespace
} // namespace kestrune
