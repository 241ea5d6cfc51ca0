/*
 * Checks what the menu bar says about routines: which ones it lists, the status it gives each, and
 * the text and colour that status turns into. Small builders make routines and run reports, and
 * the tests pass them straight to the logic, with no panel or application behind it. A report is
 * tied to a routine by its id, so the expected statuses depend on ids that match or deliberately
 * do not.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/MenuBar/MenuBarRoutines.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Status = MenuBarRoutinesLogic::Status;

Routine menuRoutine(int number, std::size_t steps) {
    Routine routine;
    // The number fills the last two of the twelve digits in the final group, so 7 ends in 07. Keep
    // it between 0 and 99: 100 would add a thirteenth digit, and the parsed result is dereferenced
    // unchecked. Reusing a number gives two routines the same id.
    routine.id = *Uuid::fromString(fmt::format("00000000-0000-0000-0000-0000000000{:02}", number));
    routine.name = fmt::format("Rotina {}", number);
    routine.steps.assign(steps, RoutineStep::Wait{1});
    return routine;
}

RoutineReport reportOf(const Routine& routine, bool cancelled, bool withFailure) {
    RoutineReport report;
    report.routineID = routine.id;
    report.routineName = routine.name;
    report.wasCancelled = cancelled;
    // Without a failure the outcome list stays empty, so the succeeded case below rests on a
    // report that holds no outcomes at all.
    if (withFailure) {
        RoutineStepOutcome failure;
        failure.status = RoutineStepStatus::failed;
        report.outcomes.push_back(failure);
    }
    return report;
}

TEST(MenuBarRoutinesTests, ListsTheFirstFiveAndCountsTheRest) {
    std::vector<Routine> routines;
    for (int number = 1; number <= 6; ++number) {
        routines.push_back(menuRoutine(number, 1));
    }
    const auto five = MenuBarRoutinesLogic::listing(std::span(routines).first(5));
    EXPECT_EQ(five.routines, std::vector(routines.begin(), routines.begin() + 5));
    EXPECT_EQ(five.hiddenCount, 0);
    // Six is the first length past the limit: the list is the same as for five, and the remaining
    // one is counted as hidden.
    const auto six = MenuBarRoutinesLogic::listing(routines);
    EXPECT_EQ(six.routines, five.routines);
    EXPECT_EQ(six.hiddenCount, 1);
    EXPECT_EQ(MenuBarRoutinesLogic::listing({}).routines.size(), 0u);
}

TEST(MenuBarRoutinesTests, StatusFollowsTheRunningRoutineAndTheLastReport) {
    const Routine a = menuRoutine(1, 3);
    const Routine b = menuRoutine(2, 0);
    const Routine beyondFive = menuRoutine(7, 1);
    struct Case {
        std::optional<Uuid> running;
        std::optional<RoutineReport> last;
        Status a;
        Status b;
    };
    // A running routine comes before any report. A cancelled run that also holds a failed step
    // reads as cancelled, not failed. The last report belongs to routine 7, which matches neither
    // a nor b, so both fall back to idle with their own step counts, 3 and 0.
    const Case cases[] = {
        {std::nullopt, std::nullopt, Status::idle(3), Status::idle(0)},
        // While A runs, B hides the failure of its own last run.
        {a.id, reportOf(b, false, true), Status::running(), Status::idle(0)},
        {std::nullopt, reportOf(a, false, true), Status::failed(), Status::idle(0)},
        {std::nullopt, reportOf(a, false, false), Status::succeeded(), Status::idle(0)},
        {std::nullopt, reportOf(a, true, true), Status::cancelled(), Status::idle(0)},
        {std::nullopt, reportOf(beyondFive, false, true), Status::idle(3), Status::idle(0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuBarRoutinesLogic::status(a, c.running, c.last), c.a);
        EXPECT_EQ(MenuBarRoutinesLogic::status(b, c.running, c.last), c.b);
    }
}

TEST(MenuBarRoutinesTests, StatusLinesAndTheirColours) {
    UIStrings::bootstrap();
    struct Case {
        Status status;
        const char* portuguese;
        const char* english;
        ToneSource tint;
    };
    const Case cases[] = {
        {Status::idle(1), "1 passo", "1 step", Palette::textSecondary},
        {Status::idle(0), "0 passos", "0 steps", Palette::textSecondary},
        {Status::idle(12), "12 passos", "12 steps", Palette::textSecondary},
        {Status::running(), "Rodando…", "Running…", Palette::accentBright},
        {Status::succeeded(), "Concluída", "Finished", Palette::positive},
        {Status::failed(), "Terminou com falhas", "Finished with failures", Palette::danger},
        {Status::cancelled(), "Interrompida", "Stopped", Palette::warning},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status.detail(), c.portuguese);
        EXPECT_EQ(c.status.tint(), c.tint) << c.portuguese;
        // The scope lasts until the end of the iteration, so the Portuguese check has to come
        // before it, and the next case starts in Portuguese again.
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(c.status.detail(), c.english);
    }
}

} // namespace
} // namespace kestrune
