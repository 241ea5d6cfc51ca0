/*
 * Exercises the routine editor's value types: the draft that gives its steps identifiers, the
 * edits that turn field input into steps, and the token a dragged step travels as. Adding, moving,
 * replacing and removing return another draft, so a test keeps its starting draft and compares the
 * results with it. The fixture supplies the identifier generator and keeps Portuguese in force,
 * which the expected messages depend on. Where another language is needed, a nested scope
 * overrides it until its block ends.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Routines/RoutineDraft.hpp"
#include "VeskUI/Routines/RoutineStepEdits.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"
#include "VeskUI/Routines/StepDragToken.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// GoogleTest builds a new fixture for each test, so the generator starts from the same point again
// and no state passes from one test to the next.
class RoutineDraftTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the Portuguese scope is already open here.
    void SetUp() override { UIStrings::bootstrap(); }

    // Hands the shared generator to the draft, so two calls with equal steps still give unequal
    // drafts. Compare a result with the draft it came from, not with a second call.
    RoutineDraft draftOf(std::vector<RoutineStep> steps, std::string name = "Manhã") {
        return RoutineDraft(Routine{.id = routineID, .name = std::move(name), .steps = std::move(steps)},
                            false, ids);
    }
    // The draft's steps named by their place in `original`, counted from 1.
    static std::vector<int> order(const RoutineDraft& draft, const RoutineDraft& original) {
        // Lets a test state a move as plain numbers: if the second of four steps went down one
        // place, the result reads 1, 3, 2, 4.
        std::vector<int> places;
        for (const RoutineDraft::Step& step : draft.steps()) {
            // Matches by identifier, not by content, so equal steps stay distinguishable. A step
            // that is not in `original` would come out as its size plus one, because the search
            // then ends at end().
            const auto found = std::ranges::find(original.steps(), step.id, &RoutineDraft::Step::id);
            places.push_back(static_cast<int>(found - original.steps().begin()) + 1);
        }
        return places;
    }
    static std::vector<RoutineStep> waits(int count) {
        std::vector<RoutineStep> steps;
        for (int index = 0; index < count; ++index) {
            // The durations run 0, 1, 2 and so on, so the steps differ in content as well as in
            // identifier.
            steps.push_back(RoutineStep::Wait{static_cast<double>(index)});
        }
        return steps;
    }

    // Drafts, added steps and the stranger below all draw from this one generator.
    SequenceUuidGenerator ids{500};
    Uuid routineID = *Uuid::fromString("00000000-0000-4000-8000-0000000000AA");
    // Stays open for the fixture's lifetime; the messages expected below are the Portuguese ones.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(RoutineDraftTest, ConvertsBackTrimmedWithoutCuttingAndAddsUpToFiftySteps) {
    RoutineDraft draft(Routine{.id = routineID,
                               .name = "  Manhã \n",
                               .emoji = std::nullopt,
                               .steps = {RoutineStep::OpenURLs{{" a.example ", "", "  ", "b.example"},
                                                               AppReference{"firefox", "Firefox"}},
                                         RoutineStep::TypeText{" "}, RoutineStep::RunShortcut{" s "},
                                         RoutineStep::command(" ls\n")},
                               .failurePolicy = RoutineFailurePolicy::keepGoing},
                       true, ids);
    EXPECT_TRUE(draft.isNew());
    // An absent emoji becomes an empty string in the draft, and a blank one becomes absent again
    // on the way back.
    EXPECT_EQ(draft.emoji, "");
    EXPECT_EQ(draft.name, "  Manhã \n");
    // Conversion trims the name and the addresses and drops blank addresses, so four entries
    // become two. Typed text, shortcut names and commands keep their spaces and line breaks,
    // because there they are part of what the step does.
    const Routine converted = draft.routine();
    EXPECT_EQ(converted.name, "Manhã");
    EXPECT_EQ(converted.emoji, std::nullopt);
    EXPECT_EQ(converted.failurePolicy, RoutineFailurePolicy::keepGoing);
    EXPECT_EQ(
        converted.steps,
        (std::vector<RoutineStep>{
            RoutineStep::OpenURLs{{"a.example", "b.example"}, AppReference{"firefox", "Firefox"}},
            RoutineStep::TypeText{" "}, RoutineStep::RunShortcut{" s "}, RoutineStep::command(" ls\n")}));
    // Blank counts as no emoji, while a real one is stored without the spaces around it.
    draft.emoji = "  ";
    EXPECT_EQ(draft.routine().emoji, std::nullopt);
    draft.emoji = " ☀️ ";
    EXPECT_EQ(draft.routine().emoji, "☀️");

    // A name beyond the model's length is kept: the name field holds it back.
    draft.name = std::string(70, 'x');
    EXPECT_EQ(draft.routine().name.size(), 70u);

    // 49 + 1 reaches the limit of 50 steps. One more addition returns an equal draft instead of
    // failing, so a caller that must know whether a step was added has to compare or check
    // beforehand.
    const RoutineDraft full = draftOf(waits(49)).adding(RoutineStepKind::runCommand, ids);
    ASSERT_EQ(full.steps().size(), 50u);
    // A new command step starts empty and goes to the end of the list; it is incomplete until
    // something is typed.
    EXPECT_EQ(full.steps().back().step, RoutineStep::command(""));
    EXPECT_EQ(full.adding(RoutineStepKind::wait, ids), full);
    const RoutineDraft blank = draftOf({}).adding(RoutineStepKind::openApp, ids);
    EXPECT_EQ(blank.steps().size(), 1u);
}

TEST_F(RoutineDraftTest, MovesStopAtTheEndsAndADropTakesTheTargetsPlace) {
    const RoutineDraft four = draftOf(waits(4));
    // Refers into `four`, which stays valid because the operations below leave that draft as it
    // is.
    const auto& steps = four.steps();
    // A step already at an end stays there, and the result equals the original draft.
    EXPECT_EQ(four.moving(steps[0].id, -1), four);
    EXPECT_EQ(four.moving(steps[3].id, 1), four);
    EXPECT_EQ(order(four.moving(steps[1].id, 1), four), (std::vector{1, 3, 2, 4}));
    // The offset is clamped to the list, so 1000 means "to the end": the first of four lands last,
    // giving 2, 3, 4, 1.
    EXPECT_EQ(order(four.moving(steps[0].id, 1000), four), (std::vector{2, 3, 4, 1}));
    EXPECT_EQ(order(four.moving(steps[3].id, -1000), four), (std::vector{4, 1, 2, 3}));

    // The dragged step takes the target's index, so the side it lands on depends on the direction.
    // Dragged down, step 1 lands after step 3 (2, 3, 1, 4); dragged up, step 4 lands before step 2
    // (1, 4, 2, 3).
    EXPECT_EQ(order(four.movingOnto(steps[0].id, steps[2].id), four), (std::vector{2, 3, 1, 4}));
    EXPECT_EQ(order(four.movingOnto(steps[3].id, steps[1].id), four), (std::vector{1, 4, 2, 3}));
    EXPECT_EQ(four.movingOnto(steps[2].id, steps[2].id), four);

    // A newly drawn identifier that no step of `four` carries, like that of a step deleted while
    // it was being dragged.
    const Uuid stranger = ids.next();
    // An unknown identifier makes the operation do nothing, whether it names the moved step or the
    // target.
    for (const RoutineDraft& unchanged : {four.moving(stranger, 1), four.movingOnto(stranger, steps[0].id),
                                          four.movingOnto(steps[0].id, stranger), four.removing(stranger),
                                          four.replacing(stranger, RoutineStep::TypeText{"x"})}) {
        EXPECT_EQ(unchanged, four);
    }
    // No problem is reported for an unknown step either, so this answer alone does not prove that
    // the step exists.
    EXPECT_EQ(four.problem(stranger), std::nullopt);

    const RoutineDraft replaced = four.replacing(steps[1].id, RoutineStep::TypeText{"x"});
    // Replacing swaps the content and keeps identifier and place, so whatever refers to the step
    // by identifier still finds it.
    EXPECT_EQ(replaced.steps()[1].id, steps[1].id);
    EXPECT_EQ(replaced.steps()[1].step, RoutineStep::TypeText{"x"});
    EXPECT_EQ(order(four.removing(steps[1].id), four), (std::vector{1, 3, 4}));
}

TEST_F(RoutineDraftTest, EachStepSaysWhatItLacksAndOnlyACompleteNamedDraftSaves) {
    // 21 filled addresses with a blank one among them: over the limit of 20 even when blanks are
    // not counted.
    std::vector<std::string> many(21, "a.example");
    many.insert(many.begin() + 3, "  ");
    // An app is judged by the first field of its reference, not by its name. Of several bad
    // addresses the first one decides the message, and it is quoted trimmed. A single space is
    // enough for typed text, whereas a shortcut or command made of blanks counts as missing.
    const struct {
        RoutineStep step;
        std::optional<std::string> problem;
    } cases[] = {
        {RoutineStep::OpenApp{{"", "Named"}}, "Escolha um app."},
        {RoutineStep::OpenApp{{"firefox", ""}}, std::nullopt},
        {RoutineStep::OpenURLs{{" ", "\n", ""}, std::nullopt}, "Escreva ao menos um endereço."},
        {RoutineStep::OpenURLs{{}, std::nullopt}, "Escreva ao menos um endereço."},
        {RoutineStep::OpenURLs{{"a.example", "", "b.example"}, std::nullopt}, std::nullopt},
        {RoutineStep::OpenURLs{{" exa mple ", "file:///etc"}, std::nullopt},
         "O endereço “exa mple” não é válido."},
        {RoutineStep::OpenURLs{{"file:///etc", "exa mple"}, std::nullopt},
         "O Kestrune não abre endereços “file:” por segurança. Use um endereço http(s) ou o link de um app."},
        {RoutineStep::OpenURLs{std::vector<std::string>(20, "a.example"), std::nullopt}, std::nullopt},
        {RoutineStep::OpenURLs{many, std::nullopt}, "Use no máximo 20 endereços por passo."},
        {RoutineStep::RunShortcut{" \n"}, "Escolha ou digite o nome de um Atalho."},
        {RoutineStep::RunShortcut{"Foco"}, std::nullopt},
        {RoutineStep::TypeText{""}, "Digite o texto que este passo vai inserir."},
        {RoutineStep::TypeText{" "}, std::nullopt},
        {RoutineStep::Wait{0}, std::nullopt},
        {RoutineStep::command("\n\n"), "Escreva o comando que este passo vai executar."},
        {RoutineStep::command("ls"), std::nullopt},
    };
    // Checks three routes to one answer: the static check on a bare step, the lookup by
    // identifier, and canSave(), which for a named draft with one step must be true exactly when
    // that step has no problem.
    for (const auto& [step, problem] : cases) {
        EXPECT_EQ(RoutineDraft::problem(step), problem) << encode(step).dump();
        const RoutineDraft single = draftOf({step});
        EXPECT_EQ(single.problem(single.steps()[0].id), problem);
        EXPECT_EQ(single.canSave(), !problem.has_value()) << encode(step).dump();
    }
    {
        // The message is worded when the check is called, so the same step reads differently under
        // another language.
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(RoutineDraft::problem(RoutineStep::OpenURLs{many, std::nullopt}),
                  "Use at most 20 addresses per step.");
    }

    // Complete steps are not enough: a draft also needs at least one step and a name that is not
    // blank once trimmed.
    EXPECT_FALSE(draftOf({}).canSave());
    EXPECT_FALSE(draftOf({RoutineStep::Wait{1}}, " \n ").canSave());
    EXPECT_TRUE(draftOf({RoutineStep::Wait{1}}, " a ").canSave());
}

TEST_F(RoutineDraftTest, DraftsOfOneRoutineDifferWhileTheirRoutinesAreEqual) {
    const Routine routine{.id = routineID, .name = "R", .steps = {RoutineStep::Wait{1}}};
    const RoutineDraft first(routine, false, ids);
    const RoutineDraft second(routine, false, ids);
    // Each construction draws new step identifiers. They take part in comparing drafts but are not
    // stored in a routine, so detect unsaved changes by comparing routines.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.routine(), second.routine());
    EXPECT_EQ(first.routine(), routine);
    // Without steps no identifiers are drawn, so these two drafts are equal.
    EXPECT_EQ(RoutineDraft(Routine{.id = routineID}, false, ids),
              RoutineDraft(Routine{.id = routineID}, false, ids));
}

TEST_F(RoutineDraftTest, EditsReplaceOnlyWhatTheyTouchAndClampTheSteppers) {
    // An edit must keep the field it is not about: typing addresses keeps the browser, and
    // choosing a browser keeps the addresses.
    const RoutineStep::OpenURLs addresses{{"a.example", "b.example"}, AppReference{"firefox", "Firefox"}};
    // The timeout is kept within 1 to 1800, so 0 becomes 1 and 5000 becomes 1800. A wait is kept
    // within 0 to 300; NaN and infinity both become 0, so infinity does not count as "very long".
    const RoutineStep::RunCommand command{"make", 300};
    // Typed text is split at each line break and blank lines are kept: "a\nb\n" gives "a", "b" and
    // "". Dropping or trimming them here would change the text under the user's cursor;
    // RoutineDraft::routine() does that cleaning later.
    const struct {
        RoutineStep edited;
        RoutineStep expected;
    } cases[] = {
        {RoutineStepEdits::addressesTyped(addresses, "a\nb"),
         RoutineStep::OpenURLs{{"a", "b"}, addresses.browser}},
        {RoutineStepEdits::addressesTyped(addresses, "a\nb\n"),
         RoutineStep::OpenURLs{{"a", "b", ""}, addresses.browser}},
        {RoutineStepEdits::addressesTyped(addresses, ""), RoutineStep::OpenURLs{{""}, addresses.browser}},
        {RoutineStepEdits::addressesTyped(addresses, " x \n\n"),
         RoutineStep::OpenURLs{{" x ", "", ""}, addresses.browser}},
        {RoutineStepEdits::browserChosen(addresses, std::nullopt), RoutineStep::OpenURLs{addresses.urls, {}}},
        {RoutineStepEdits::browserChosen(addresses, AppReference{"brave", "Brave"}),
         RoutineStep::OpenURLs{addresses.urls, AppReference{"brave", "Brave"}}},
        {RoutineStepEdits::commandTyped(command, "ls"), RoutineStep::RunCommand{"ls", 300}},
        {RoutineStepEdits::timeoutChanged(command, 310), RoutineStep::RunCommand{"make", 310}},
        {RoutineStepEdits::timeoutChanged(command, 0), RoutineStep::RunCommand{"make", 1}},
        {RoutineStepEdits::timeoutChanged(command, 5000), RoutineStep::RunCommand{"make", 1800}},
        {RoutineStepEdits::waitChanged(2.5), RoutineStep::Wait{2.5}},
        {RoutineStepEdits::waitChanged(std::nan("")), RoutineStep::Wait{0}},
        {RoutineStepEdits::waitChanged(std::numeric_limits<double>::infinity()), RoutineStep::Wait{0}},
        {RoutineStepEdits::waitChanged(-0.5), RoutineStep::Wait{0}},
        {RoutineStepEdits::waitChanged(301), RoutineStep::Wait{300}},
    };
    for (const auto& [edited, expected] : cases) {
        EXPECT_EQ(edited, expected) << encode(expected).dump();
    }
    // The reverse of the split: entries are joined by line breaks, and an empty entry shows as an
    // empty line.
    EXPECT_EQ(RoutineStepEdits::addressText({"a", "", "b"}), "a\n\nb");
    // The hint shows while there are no entries or all are empty strings. A single space already
    // hides it, since nothing is trimmed here.
    EXPECT_TRUE(RoutineStepEdits::showsAddressHint({}));
    EXPECT_TRUE(RoutineStepEdits::showsAddressHint({"", ""}));
    EXPECT_FALSE(RoutineStepEdits::showsAddressHint({"", " "}));
}

TEST_F(RoutineDraftTest, AStepTokenIsExactlyOneIdentifierAndNothingElseDecodes) {
    const Uuid id = *Uuid::fromString("00000000-0000-4000-8000-000000000007");
    const std::string encoded = StepDragToken{id}.encoded();
    // The written form is compact and exact, while decoding accepts extra whitespace, as the third
    // check shows.
    EXPECT_EQ(encoded, R"({"id":"00000000-0000-4000-8000-000000000007"})");
    EXPECT_EQ(StepDragToken::decode(encoded), StepDragToken{id});
    EXPECT_EQ(StepDragToken::decode(R"({ "id" : "00000000-0000-4000-8000-000000000007" })"),
              StepDragToken{id});
    // Dropped text can come from anywhere, so decoding demands an object with the one key "id" and
    // a valid identifier string. A wrong type, an extra key, cut-off text and bytes that are not
    // UTF-8 must give nullopt; an exception would fail the test.
    for (std::string_view foreign :
         {R"({})", R"({"id":"not-an-id"})", R"({"id":7})", R"(["00000000-0000-4000-8000-000000000007"])",
          R"({"id":"00000000-0000-4000-8000-000000000007","step":1})",
          R"("00000000-0000-4000-8000-000000000007")", R"({"id":"00000000-0000-4000-8000-000000000007")", "",
          "\xff"}) {
        EXPECT_EQ(StepDragToken::decode(foreign), std::nullopt) << foreign;
    }
}

TEST_F(RoutineDraftTest, TheRoutinesTableHoldsTheEditorsAndTheMenusRows) {
    // Pins the number of rows, so adding or removing a string means changing this count as well.
    EXPECT_EQ(RoutinesStrings::table().size(), 70u);
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    // The argument is put into the translated sentence, with the quotation marks of that language.
    EXPECT_EQ(L10n::tr(RoutinesStrings::invalidAddress, "x"), "La dirección «x» no es válida.");
    EXPECT_EQ(L10n::tr(RoutinesStrings::runsCommands), "Ejecuta comandos en tu ordenador");
}

} // namespace
} // namespace kestrune
