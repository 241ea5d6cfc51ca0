/*
 * Covers what the routine editor and chooser display, computed as plain values.
 * RoutineEditorState::of() takes the draft, the stored routine, the identifier of the running
 * routine and the last report, and the tests vary these inputs and compute the state anew. The
 * remaining tests check the limits on the text fields, the chooser's labels and new drafts, and
 * how a run's report is paired with the present steps. Portuguese is in force unless a test opens
 * another scope.
 */
#include "Platform/Text/Text.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Routines/RoutineChoices.hpp"
#include "VeskUI/Routines/RoutineEditorState.hpp"
#include "VeskUI/Routines/RoutineReportRows.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

class RoutineEditorStateTest : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }

    // Uses the same identifier and name at each call, so two calls with equal steps give equal
    // routines: one can feed the draft while the other stands for what is stored.
    Routine stored(std::vector<RoutineStep> steps = {RoutineStep::Wait{2}}) const {
        return Routine{.id = routineID, .name = "Manhã", .steps = std::move(steps)};
    }
    // Step identifiers are new at each call. That does not disturb the comparison with a stored
    // routine, which has none.
    RoutineDraft draftOf(const Routine& routine, bool isNew = false) {
        return RoutineDraft(routine, isNew, ids);
    }
    // With no run and no report, the state depends on the draft and the stored routine alone.
    static RoutineEditorState idle(const RoutineDraft& draft, const std::optional<Routine>& saved) {
        return RoutineEditorState::of(draft, saved, std::nullopt, std::nullopt);
    }
    // By default the report has no outcomes, which still counts as a report to show.
    static RoutineReport reportOf(const Uuid& id, std::vector<RoutineStepOutcome> outcomes = {},
                                  bool cancelled = false) {
        return {.routineID = id,
                .routineName = "Manhã",
                .outcomes = std::move(outcomes),
                .wasCancelled = cancelled};
    }

    SequenceUuidGenerator ids{700};
    Uuid routineID = *Uuid::fromString("00000000-0000-4000-8000-0000000000BB");
    Uuid otherID = *Uuid::fromString("00000000-0000-4000-8000-0000000000CC");
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(RoutineEditorStateTest, ClosingAsksUnlessTheDraftWouldStoreWhatIsStored) {
    const Routine saved = stored();
    // Never saved: it asks even untouched.
    EXPECT_TRUE(idle(draftOf(saved, true), std::nullopt).closingAsks);
    EXPECT_FALSE(idle(draftOf(saved), saved).closingAsks);

    // The draft is edited in place, as the name field would do it, and the state is computed again
    // after each edit.
    RoutineDraft draft = draftOf(saved);
    draft.name = "Manhã cedo";
    EXPECT_TRUE(idle(draft, saved).closingAsks);
    // Undone by hand; spaces around the name are no change either, since saving trims them.
    draft.name = "  Manhã ";
    EXPECT_FALSE(idle(draft, saved).closingAsks);

    const RoutineDraft moved = draftOf(stored({RoutineStep::Wait{1}, RoutineStep::Wait{2}}));
    // The identifier travels with the step, so the second move below finds the same step at its
    // new place.
    const Uuid first = moved.steps().front().id;
    EXPECT_TRUE(
        idle(moved.moving(first, 1), stored({RoutineStep::Wait{1}, RoutineStep::Wait{2}})).closingAsks);
    // There and back again restores the stored order. What counts is the resulting content, not
    // whether an edit took place.
    EXPECT_FALSE(
        idle(moved.moving(first, 1).moving(first, -1), stored({RoutineStep::Wait{1}, RoutineStep::Wait{2}}))
            .closingAsks);
}

TEST_F(RoutineEditorStateTest, TheRunDecidesTestAndStopAndOnlyThisRoutinesReportShows) {
    const RoutineDraft draft = draftOf(stored());
    const RoutineReport own = reportOf(routineID);
    // Any run blocks testing, that of another routine included, but isRunningThis is true only for
    // the draft's own. A report shows only when its routineID matches the draft's.
    const struct {
        std::optional<Uuid> running;
        std::optional<RoutineReport> report;
        bool isRunningThis, canTest, showsReport;
    } cases[] = {
        {std::nullopt, std::nullopt, false, true, false},      {std::nullopt, own, false, true, true},
        {std::nullopt, reportOf(otherID), false, true, false}, {routineID, std::nullopt, true, false, false},
        {otherID, std::nullopt, false, false, false},
    };
    for (const auto& [running, report, isRunningThis, canTest, showsReport] : cases) {
        const RoutineEditorState state = RoutineEditorState::of(draft, stored(), running, report);
        EXPECT_EQ(state.isRunningThis, isRunningThis);
        EXPECT_EQ(state.canTest, canTest);
        EXPECT_EQ(state.report.has_value(), showsReport);
        // Neither a run nor a report stands in the way of saving.
        EXPECT_TRUE(state.canSave);
    }
}

TEST_F(RoutineEditorStateTest, WhatTheControlsAllowFollowsTheDraft) {
    // A new draft with a blank name and no steps: it can be neither saved nor tested, and there is
    // nothing stored to delete.
    RoutineDraft blank = draftOf(Routine{.id = routineID, .name = "   "}, true);
    RoutineEditorState state = idle(blank, std::nullopt);
    EXPECT_TRUE(state.isNameInvalid);
    EXPECT_FALSE(state.canSave);
    EXPECT_FALSE(state.canTest);
    EXPECT_FALSE(state.showsDelete);
    EXPECT_TRUE(state.cards.empty());
    // The failure policy was not set, so this is the explanation of the default.
    EXPECT_EQ(state.policyExplained, RoutinesStrings::stopExplained);

    blank.name = "Deploy";
    blank.failurePolicy = RoutineFailurePolicy::keepGoing;
    // adding() returns another draft, so the result has to be assigned back or the steps would be
    // lost.
    blank = blank.adding(RoutineStepKind::wait, ids).adding(RoutineStepKind::runCommand, ids);
    state = idle(blank, std::nullopt);
    EXPECT_FALSE(state.isNameInvalid);
    EXPECT_TRUE(state.runsCommands);
    // The blank command lacks its script.
    EXPECT_FALSE(state.canSave);
    EXPECT_EQ(state.policyExplained, RoutinesStrings::keepGoingExplained);
    ASSERT_EQ(state.cards.size(), 2u);
    // A card carries the step's identifier, its place counted from 1 and its problem. The two
    // closing flags come out as false, true for the first of two cards and as true, false for the
    // last, matching the directions each can move in.
    EXPECT_EQ(state.cards[0], (RoutineEditorState::Card{blank.steps()[0].id, 1, std::nullopt, false, true}));
    EXPECT_EQ(state.cards[1],
              (RoutineEditorState::Card{blank.steps()[1].id, 2,
                                        "Escreva o comando que este passo vai executar.", true, false}));
    EXPECT_TRUE(idle(draftOf(stored()), stored()).showsDelete);

    // 49 steps leave room for one more and 50 do not, the same limit at which
    // RoutineDraft::adding() stops.
    std::vector<RoutineStep> steps(49, RoutineStep::Wait{1});
    EXPECT_TRUE(idle(draftOf(stored(steps)), stored(steps)).canAddStep);
    steps.emplace_back(RoutineStep::Wait{1});
    EXPECT_FALSE(idle(draftOf(stored(steps)), stored(steps)).canAddStep);
}

TEST_F(RoutineEditorStateTest, TheFieldsKeepTwoCharactersOfEmojiAndSixtyOfName) {
    // Counts characters as a reader sees them, not code points: the cup is two code points with
    // its variation selector, yet it counts once and is kept whole.
    EXPECT_EQ(RoutineEditorState::keptEmoji("🚀☕️🌙"), "🚀☕️");
    // Skin tone, joined family and flag: one character each.
    EXPECT_EQ(RoutineEditorState::keptEmoji("👍🏽👨‍👩‍👧🇧🇷"),
              "👍🏽👨‍👩‍👧");
    // An ordinary letter passes too: the field limits the length and does not check for emoji.
    EXPECT_EQ(RoutineEditorState::keptEmoji("é"), "é");

    const std::string sixty(60, 'a');
    EXPECT_EQ(RoutineEditorState::keptName(sixty + "bc"), sixty);
    std::string accented;
    // Builds 61 characters of three bytes each, 183 bytes in all. Cutting at 60 bytes would leave
    // only 20 characters, so the check below shows that the limit counts characters.
    for (int index = 0; index < 61; ++index) {
        accented += "e\xCC\x81"; // e and a combining acute: one character
    }
    EXPECT_EQ(text::characterCount(RoutineEditorState::keptName(accented)), 60u);
}

TEST_F(RoutineEditorStateTest, TheChooserCountsStepsAndMakesNewRoutinesInTheLanguageInForce) {
    // Zero takes the plural; 1 alone takes the singular.
    EXPECT_EQ(RoutineChoices::stepCount(0), "0 passos");
    EXPECT_EQ(RoutineChoices::stepCount(1), "1 passo");
    EXPECT_EQ(RoutineChoices::stepCount(12), "12 passos");

    Configuration configuration;
    // Copies of one routine will do, since the limit goes by the number of routines and not by
    // their identifiers.
    configuration.routines.assign(maxRoutines - 1, stored());
    EXPECT_TRUE(RoutineChoices::canCreate(configuration));
    configuration.routines.push_back(stored());
    EXPECT_FALSE(RoutineChoices::canCreate(configuration));

    const L10n::LanguageScope english(AppLanguage::english, {});
    // The name is worded in the language in force at creation and from then on is ordinary text in
    // the draft.
    const RoutineDraft blank = RoutineChoices::blankDraft(ids);
    EXPECT_TRUE(blank.isNew());
    EXPECT_EQ(blank.name, "New routine");
    // Apart from its name and a newly drawn identifier, a blank draft has a routine's default
    // values.
    EXPECT_EQ(blank.routine(), (Routine{.id = blank.routineID(), .name = "New routine"}));
    EXPECT_EQ(RoutineChoices::stepCount(1), "1 step");

    std::vector<std::string> labels;
    // The labels are collected in the order of the enum's cases, so reordering RoutineTemplate
    // changes the list expected below.
    for (RoutineTemplate routineTemplate : allCases<RoutineTemplate>()) {
        labels.push_back(RoutineChoices::templateLabel(routineTemplate));
        const RoutineDraft made = RoutineChoices::templateDraft(routineTemplate, ids);
        EXPECT_TRUE(made.isNew());
        // Templates go on after a failed step, unlike a blank draft, which keeps the default
        // policy.
        EXPECT_EQ(made.failurePolicy, RoutineFailurePolicy::keepGoing);
        EXPECT_NE(made.routineID(), blank.routineID());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"💼 Work mode", "☀️ Start of day", "🌙 End of day"}));
}

TEST_F(RoutineEditorStateTest, ReportRowsWordEachOutcomeByTheStepsAsTheyStandNow) {
    // Two steps now against three outcomes in the report, as when the last step was deleted after
    // the run.
    const std::vector<RoutineStep> now{RoutineStep::Wait{5}, RoutineStep::TypeText{"oi"}};
    const RoutineReport report =
        reportOf(routineID, {{"Esperar", RoutineStepStatus::succeeded, std::nullopt, std::nullopt},
                             {"Digitar texto", RoutineStepStatus::failed, "Não deu.", "linha 1\nlinha 2"},
                             {"Executar comando", RoutineStepStatus::skipped, std::nullopt, std::nullopt}});
    const std::vector<RoutineReportRow> rows = RoutineReportRow::rows(report, now);
    ASSERT_EQ(rows.size(), 3u);
    // The line describes the step as it is now, Wait{5}, and not the title "Esperar" recorded by
    // the run.
    EXPECT_EQ(rows[0].line, RoutineStepPresentation::summary(now[0]));
    EXPECT_EQ(rows[1].line, RoutineStepPresentation::summary(now[1]));
    EXPECT_EQ(rows[1].detail, "Não deu.");
    // Output is passed on with its line break, so a row may be several lines tall.
    EXPECT_EQ(rows[1].output, "linha 1\nlinha 2");
    // The step was removed after the run: the outcome's own title.
    EXPECT_EQ(rows[2].line, "Executar comando");
    // Rows come from outcomes, not from steps: a report without outcomes has none, although two
    // steps exist.
    EXPECT_TRUE(RoutineReportRow::rows(reportOf(routineID), now).empty());

    // Pins symbol, tone and word for four statuses. A skipped step gets a muted tone, since it did
    // not itself fail.
    const struct {
        RoutineStepStatus status;
        std::string_view symbol;
        ToneSource tone;
        std::string_view word;
    } looks[] = {
        {RoutineStepStatus::succeeded, "checkmark.circle.fill", Palette::positive, "Concluído"},
        {RoutineStepStatus::failed, "xmark.octagon.fill", Palette::danger, "Falhou"},
        {RoutineStepStatus::skipped, "minus.circle", Palette::textTertiary, "Não executado"},
        {RoutineStepStatus::cancelled, "stop.circle.fill", Palette::warning, "Interrompido"},
    };
    for (const auto& [status, symbol, tone, word] : looks) {
        const RoutineStatusLook& look = RoutineStatusLook::of(status);
        EXPECT_EQ(look.symbolName, symbol);
        EXPECT_EQ(look.tone, tone);
        EXPECT_EQ(look.word, word);
    }
}

} // namespace
} // namespace kestrune
