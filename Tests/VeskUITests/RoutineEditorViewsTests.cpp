/*
 * Drives the routine editor sheet, its step cards, the run report and the chooser that ties a
 * routine to a key, with synthetic clicks, keys, drops and focus changes, then checks the widgets
 * against the configuration. The base fixture stores routines, opens sheets on drafts of them and
 * gathers what the sheets report through their close and save callbacks. A derived fixture hosts
 * the chooser for one key and writes back the actions it applies, so the marks in its rows follow
 * the stored binding. Visible text is compared with Portuguese strings, and work that widgets put
 * off is let through by pumping the event queue before the next check.
 */
#include "ScriptedFilePanels.hpp"
#include "ShownOnWindow.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskRules/Routines/RoutineText.hpp"
#include "VeskUI/Actions/ActionEditorSeed.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/Views/TextEditors.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/ApplicationKeyTaps.hpp"
#include "VeskUI/Design/Views/Callout.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Keyboard/Views/ActionEditor.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"
#include "VeskUI/Routines/StepDragToken.hpp"
#include "VeskUI/Routines/Views/RoutineActionEditor.hpp"
#include "VeskUI/Routines/Views/RoutineEditorSheet.hpp"
#include "VeskUI/Routines/Views/RoutineMark.hpp"
#include "VeskUI/Routines/Views/RoutineReportView.hpp"
#include "VeskUI/Routines/Views/RoutineStepCard.hpp"
#include "VeskUI/Routines/Views/RoutineStepEditors.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kestrune {
namespace {

// The counter and the list of saves run on over all the sheets a test opens, so an expectation on
// them is a running total: a second sheet that closes takes closes from 1 to 2, and a refused save
// leaves it where it was.
class RoutineEditorViewsTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        // The switch is static, not part of this fixture, so TearDown has to turn it off again or
        // the setting would carry over into the tests that run next in the same process.
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // Builds a routine with a fresh id and stores nothing. The default single Wait step matters:
    // the sheet disables Save for a routine without steps, so tests that are not about steps need
    // one to get through.
    Routine routineOf(std::string name, std::vector<RoutineStep> steps = {RoutineStep::Wait{2}}) {
        return Routine{.id = ids.next(), .name = std::move(name), .steps = std::move(steps)};
    }
    // Goes through the same saveRoutine as the sheet, and a refusal shows as a failed expectation.
    // The routine returned is the one built here; to see what the store holds now, look its id up
    // in configuration().
    Routine stored(std::string name, std::vector<RoutineStep> steps = {RoutineStep::Wait{2}}) {
        const Routine routine = routineOf(std::move(name), std::move(steps));
        EXPECT_TRUE(store->routines().saveRoutine(routine));
        return routine;
    }
    // The count is the total to reach, not the number to add. With one routine stored and 50 asked
    // for, the loop runs from index 1 to 49 and adds 49; when there are already enough it adds
    // none.
    void fillRoutines(std::size_t count) {
        for (std::size_t index = configuration().routines.size(); index < count; ++index) {
            stored("Rotina " + std::to_string(index));
        }
    }
    // The sheet as its opener shows it, on a draft of the routine (as new, or as stored).
    std::unique_ptr<RoutineEditorSheet> sheetOn(const Routine& routine, bool isNew) {
        // Looked up by id and copied out, so the sheet gets a value and not a pointer into the
        // configuration. It stays empty for a routine that was never stored, which is how a new
        // draft comes with nothing to compare against.
        std::optional<Routine> saved;
        if (const Routine* held = kestrune::routine(configuration(), routine.id)) {
            saved = *held;
        }
        auto sheet = std::make_unique<RoutineEditorSheet>(
            store->routines(), model, saved, RoutineDraft(routine, isNew, ids),
            RoutineEditorSheet::Callbacks{.onClose = [this] { ++closes; },
                                          .onSaved = [this](const Routine& kept) { saves.push_back(kept); }});
        sheet->show();
        settle();
        return sheet;
    }
    // Handles the events queued so far. Layout, focus moves and the clearing of a closed sheet may
    // be put off until then, so tests call this before they look at such results.
    static void settle() { QApplication::processEvents(); }
    // Separators are listed as a dash because QMenu::actions() counts them too. The lists checked
    // here therefore have the same positions as the indexes the tests trigger: in the chooser's
    // menu, index 1 is the separator and index 3 is "Início do dia".
    static QStringList entries(const QMenu* menu) {
        QStringList titles;
        for (const QAction* action : menu->actions()) {
            titles << (action->isSeparator() ? QStringLiteral("—") : action->text());
        }
        return titles;
    }
    // Typed over what the field holds, in one go, as an input method hands over an emoji.
    static void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        // One key event carries the whole string, so a field's limit meets all of it at once. With
        // keyClicks each character would arrive alone and a cut in the middle of a long paste-like
        // entry would go untested.
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, text, Qt::NoModifier);
    }

    // The second argument stands in for a question with a yes or no answer. It never calls the
    // function it is given, so nothing that waits for that answer goes on in these tests.
    MainModel model{services, [](std::string, std::function<void(bool)>) {}};
    int closes = 0;
    std::vector<Routine> saves;
    // Held for the life of the fixture, since the expected strings below are Portuguese. A test
    // that needs another language opens a narrower scope inside its own block.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(RoutineEditorViewsTest, SavingStoresTheRoutineThenReportsItAndClosesUnlessThereIsNoRoom) {
    auto sheet = sheetOn(routineOf("  Café  "), true);
    EXPECT_TRUE(sheet->deleteButton()->isHidden());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->size(), QSize(580, 660));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_EQ(saves.size(), 1u);
    // The two blanks on each side fall away when the draft is saved. The next line then shows that
    // the callback is handed the very value that went into the configuration, not the text as
    // typed.
    EXPECT_EQ(saves.front().name, "Café");
    EXPECT_EQ(configuration().routines.back(), saves.front());
    EXPECT_EQ(closes, 1);

    // At fifty a new routine is refused: the sheet stays open and says why.
    fillRoutines(maxRoutines);
    saves.clear();
    auto refused = sheetOn(routineOf("Demais"), true);
    QTest::mouseClick(refused->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(saves.empty());
    // Still the 1 from the first sheet: a refused save calls neither callback, so the draft stays
    // on screen and the user loses nothing. The reason goes to the runtime's failure message
    // instead.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(store->runtime().failureMessage(), L10n::tr(RoutinesStrings::noRoomForRoutine));
    EXPECT_EQ(configuration().routines.size(), maxRoutines);

    // A full list still takes an edit of its own routines.
    const Routine first = configuration().routines.front();
    auto edited = sheetOn(first, false);
    type(edited->nameField(), "Renomeada");
    QTest::mouseClick(edited->saveButton(), Qt::LeftButton);
    // The edit replaces the routine with the same id where it stands, so it is still at the front
    // and the list stays at the limit. Only a routine that adds to the list needs room.
    EXPECT_EQ(configuration().routines.front().name, "Renomeada");
    EXPECT_EQ(closes, 2);
}

TEST_F(RoutineEditorViewsTest, CancelAsksUnlessNothingWouldChangeAndEscapeDoesTheSame) {
    auto fresh = sheetOn(routineOf("Nova rotina"), true);
    // Never saved: untouched, it still asks.
    QTest::mouseClick(fresh->cancelButton(), Qt::LeftButton);
    // There is no question until Cancel asks one, and later in this test a null confirmation() is
    // how a close without asking is recognised.
    WindowConfirmation* question = fresh->confirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), "Descartar as mudanças?");
    EXPECT_EQ(question->confirmButton()->text(), "Descartar");
    EXPECT_EQ(question->cancelButton()->text(), "Continuar editando");
    // Destructive: a stray Return keeps editing.
    EXPECT_TRUE(question->cancelButton()->isDefault());
    question->cancelButton()->click();
    settle();
    EXPECT_EQ(closes, 0);
    // The key is sent to the sheet itself and not to the Cancel button, to show that both ways out
    // lead to the same question.
    QTest::keyClick(fresh.get(), Qt::Key_Escape);
    ASSERT_NE(fresh->confirmation(), nullptr);
    fresh->confirmation()->confirmButton()->click();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(configuration().routines.empty());

    const Routine saved = stored("Manhã");
    auto unchanged = sheetOn(saved, false);
    QTest::mouseClick(unchanged->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(unchanged->confirmation(), nullptr);
    EXPECT_EQ(closes, 2);

    // An edit undone by hand is no change.
    type(unchanged->nameField(), "Tarde");
    type(unchanged->nameField(), "Manhã");
    // This sheet already reported closing once, but the test owns it, so it is still alive and can
    // be closed again; that is why closes goes from 2 to 3. The draft is compared by value with
    // the stored routine, so "Manhã" to "Tarde" and back counts as untouched.
    unchanged->reject();
    EXPECT_EQ(unchanged->confirmation(), nullptr);
    EXPECT_EQ(closes, 3);
    EXPECT_TRUE(saves.empty());
}

TEST_F(RoutineEditorViewsTest, RemovingAsksThenTakesTheRoutineAndEveryKeyThatRanIt) {
    const Routine routine = stored("Deploy");
    const Routine other = stored("Outra");
    // The routine is bound in two profiles, so removing it has to clear keys beyond the one
    // profile. The F5 binding belongs to the other routine and must survive, which catches a
    // removal that clears every routine key.
    store->profiles().setAction(Action::runRoutine(routine.id), KeyControl::f3, globalID);
    store->profiles().setAction(Action::runRoutine(routine.id), KeyControl::f4, editorID);
    store->profiles().setAction(Action::runRoutine(other.id), KeyControl::f5, globalID);
    auto sheet = sheetOn(routine, false);
    QTest::mouseClick(sheet->deleteButton(), Qt::LeftButton);
    ASSERT_NE(sheet->confirmation(), nullptr);
    EXPECT_EQ(sheet->confirmation()->windowTitle(), "Remover esta rotina?");
    EXPECT_TRUE(sheet->confirmation()->cancelButton()->isDefault());
    sheet->confirmation()->confirmButton()->click();
    EXPECT_EQ(closes, 1);
    // Removal closes the sheet through onClose alone. A call to onSaved here would hand the opener
    // a routine that no longer exists, and the chooser binds its key to what it is handed.
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(kestrune::routine(configuration(), routine.id), nullptr);
    EXPECT_TRUE(keysRunning(configuration(), routine.id).empty());
    EXPECT_EQ(keysRunning(configuration(), other.id).size(), 1u);
}

TEST_F(RoutineEditorViewsTest, ATestRunUsesTheDraftAsItStandsAndAsksFirstWhenItRunsCommands) {
    const Routine saved = stored("Manhã");
    auto sheet = sheetOn(saved, false);
    type(sheet->nameField(), "Manhã editada");
    QTest::mouseClick(sheet->testButton(), Qt::LeftButton);
    // The fake services keep a list of the routines they were asked to run. The last entry carries
    // the edited name while the store still has the old one, so the run took the draft and not the
    // saved routine.
    ASSERT_EQ(services.routinesRun.size(), 1u);
    EXPECT_EQ(services.routinesRun.back().name, "Manhã editada");
    // Testing saves nothing.
    EXPECT_EQ(kestrune::routine(configuration(), saved.id)->name, "Manhã");
    EXPECT_TRUE(sheet->commandWarning()->isHidden());

    auto commands = sheetOn(routineOf("Build", {RoutineStep::RunCommand{"make", 120}}), true);
    EXPECT_FALSE(commands->commandWarning()->isHidden());
    QTest::mouseClick(commands->testButton(), Qt::LeftButton);
    ASSERT_NE(commands->confirmation(), nullptr);
    EXPECT_EQ(commands->confirmation()->windowTitle(), "Testar a rotina agora?");
    // Still the one run of the first sheet: opening the question starts nothing, and neither does
    // cancelling it just below.
    EXPECT_EQ(services.routinesRun.size(), 1u);
    commands->confirmation()->cancelButton()->click();
    settle();
    EXPECT_EQ(services.routinesRun.size(), 1u);
    QTest::mouseClick(commands->testButton(), Qt::LeftButton);
    // Set before the confirmation because the run's answer is read when it starts. The fake notes
    // the request even when it answers busy, so the count goes to 2 while the user sees the busy
    // message naming "Noite".
    services.routineOutcome = RoutineStartOutcome::busy("Noite");
    commands->confirmation()->confirmButton()->click();
    EXPECT_EQ(services.routinesRun.size(), 2u);
    EXPECT_EQ(store->runtime().failureMessage(), RoutineText::busy("Noite"));
}

TEST_F(RoutineEditorViewsTest, TheFooterAndTheReportFollowTheOneRun) {
    const Routine saved = stored("Manhã");
    auto sheet = sheetOn(saved, false);
    EXPECT_TRUE(sheet->testButton()->isEnabled());
    EXPECT_TRUE(sheet->stopButton()->isHidden());

    // Only one routine runs at a time. While some other routine runs, Test stays in view but
    // disabled; when the running id is this sheet's own, Stop takes its place.
    store->routines().runs().setRunning(ids.next());
    EXPECT_FALSE(sheet->testButton()->isHidden());
    EXPECT_FALSE(sheet->testButton()->isEnabled());

    store->routines().runs().setRunning(saved.id);
    EXPECT_TRUE(sheet->testButton()->isHidden());
    EXPECT_FALSE(sheet->stopButton()->isHidden());
    EXPECT_EQ(sheet->stopButton()->accessibleName(), "Parar a rotina");
    QTest::mouseClick(sheet->stopButton(), Qt::LeftButton);
    // Stop only passes a cancel request on. The run store still says running and no report exists
    // yet; both change when the run itself ends, which the next lines play out by hand.
    EXPECT_EQ(services.routineCancels, 1);
    EXPECT_EQ(sheet->report(), nullptr);

    // The run ends, however it was started: its report shows here.
    store->routines().runs().setRunning(std::nullopt);
    runtime().routineDidFinish(
        {.routineID = saved.id,
         .routineName = "Manhã",
         .outcomes = {{"Esperar", RoutineStepStatus::cancelled, std::nullopt, std::nullopt}},
         .wasCancelled = true});
    EXPECT_FALSE(sheet->testButton()->isHidden());
    ASSERT_NE(sheet->report(), nullptr);
    EXPECT_EQ(sheet->report()->summary()->text(), "Rotina “Manhã” interrompida.");
    // Another routine starting clears it.
    store->routines().runs().setRunning(ids.next());
    EXPECT_EQ(sheet->report(), nullptr);
}

TEST_F(RoutineEditorViewsTest, TheFieldsKeepWhatARoutineKeepsAndABlankNameStopsSaving) {
    auto sheet = sheetOn(routineOf("Manhã"), true);
    // Three emoji go in and two are kept. The thumb with its skin tone is two code points but
    // counts as one, so the limit is on emoji as seen and must never cut such a pair in half. The
    // field is corrected along with the draft.
    type(sheet->emojiField(), QString::fromUtf8("🚀👍🏽🌙"));
    EXPECT_EQ(sheet->draft().emoji, "🚀👍🏽");
    EXPECT_EQ(sheet->emojiField()->text(), QString::fromUtf8("🚀👍🏽"));

    // Seventy characters are cut to sixty in the draft and in the field alike, so what is on
    // screen is what would be saved.
    type(sheet->nameField(), QString(70, QLatin1Char('x')));
    EXPECT_EQ(sheet->draft().name, std::string(60, 'x'));
    EXPECT_EQ(sheet->nameField()->text().size(), 60);

    // Blanks alone count as no name. The draft can then be neither saved nor tested, and a real
    // name lifts both at once without reopening the sheet.
    type(sheet->nameField(), "   ");
    EXPECT_TRUE(sheet->nameSurface()->isInvalid());
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    EXPECT_FALSE(sheet->testButton()->isEnabled());
    type(sheet->nameField(), "Noite");
    EXPECT_FALSE(sheet->nameSurface()->isInvalid());
    EXPECT_TRUE(sheet->saveButton()->isEnabled());

    EXPECT_FALSE(sheet->keepGoingSwitch()->isChecked());
    EXPECT_EQ(sheet->policyInfo()->toolTip(), "A rotina para no primeiro passo que falhar.");
    QTest::mouseClick(sheet->keepGoingSwitch(), Qt::LeftButton);
    EXPECT_EQ(sheet->draft().failurePolicy, RoutineFailurePolicy::keepGoing);
    EXPECT_EQ(sheet->policyInfo()->toolTip(),
              "Os passos seguintes ainda rodam e todas as falhas são contadas.");
}

TEST_F(RoutineEditorViewsTest, StepsAreAddedMovedDroppedAndRemovedThroughTheirCards) {
    auto sheet = sheetOn(routineOf("Manhã", {}), true);
    EXPECT_FALSE(sheet->noStepsLine()->isHidden());
    // The name is fine here, so it is the empty step list alone that holds Save back.
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    EXPECT_EQ(entries(sheet->addStepButton()->menu()),
              (QStringList{"Abrir app", "Abrir endereços", "Rodar Atalho", "Digitar texto", "Esperar",
                           "Executar comando"}));
    // The indexes pick from the menu checked just above: 4 is "Esperar", 3 is "Digitar texto" and
    // 5 is "Executar comando". New steps go to the end, so the cards stand in the order of the
    // triggers.
    for (int entry : {4, 3, 5}) {
        sheet->addStepButton()->menu()->actions()[entry]->trigger();
    }
    settle();
    EXPECT_TRUE(sheet->noStepsLine()->isHidden());
    std::vector<RoutineStepCard*> cards = sheet->cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->accessibleName(), "Passo 1: Esperar");
    EXPECT_FALSE(cards[0]->moveUpButton()->isEnabled());
    EXPECT_FALSE(cards[2]->moveDownButton()->isEnabled());
    EXPECT_FALSE(sheet->commandWarning()->isHidden());

    // Typing in a card keeps that card (and its field) in place.
    auto* text = qobject_cast<TextStepFields*>(cards[1]->fields());
    ASSERT_NE(text, nullptr);
    text->field()->setFocus();
    QTest::keyClicks(text->field(), "oi");
    // The same pointer means the card was not rebuilt when the draft changed. A rebuild on each
    // keystroke would take the focus and the cursor away in the middle of a word.
    EXPECT_EQ(sheet->cards()[1], cards[1]);
    EXPECT_EQ(*sheet->draft().steps()[1].step.as<RoutineStep::TypeText>(), (RoutineStep::TypeText{"oi"}));

    QTest::mouseClick(cards[0]->moveDownButton(), Qt::LeftButton);
    // The local vector keeps the cards in their first order and so names them through every move:
    // 0 is the wait, 1 the text, 2 the command. Moving reorders the existing cards and renumbers
    // their accessible names.
    EXPECT_EQ(sheet->cards(), (std::vector{cards[1], cards[0], cards[2]}));
    EXPECT_EQ(cards[0]->accessibleName(), "Passo 2: Esperar");
    const Uuid commandID = cards[2]->stepID();
    QMimeData token;
    token.setData("application/json", QByteArray::fromStdString(StepDragToken{commandID}.encoded()));
    // The drag carries the step's id as JSON, not a widget or a position. Enter is sent before the
    // drop, as in a real drag, where Qt delivers a drop only to a widget that accepted the drag
    // first.
    QDragEnterEvent enter(cards[1]->rect().center(), Qt::MoveAction, &token, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cards[1], &enter);
    QDropEvent drop(cards[1]->rect().center(), Qt::MoveAction, &token, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cards[1], &drop);
    // The dropped step takes the place of the card it lands on and pushes the rest down: text,
    // wait, command becomes command, text, wait.
    EXPECT_EQ(sheet->cards(), (std::vector{cards[2], cards[1], cards[0]}));

    QTest::mouseClick(cards[2]->removeButton(), Qt::LeftButton);
    settle();
    // The first local pointer left out, cards[2], belongs to the removed step and must not be used
    // from here on. With the only command gone the warning goes too.
    EXPECT_EQ(sheet->cards(), (std::vector{cards[1], cards[0]}));
    EXPECT_TRUE(sheet->commandWarning()->isHidden());
    EXPECT_TRUE(sheet->saveButton()->isEnabled());

    // A step added is what is filled in next; a step removed by the keyboard leaves the focus
    // among the steps, never on the routine's emoji above them.
    sheet->activateWindow();
    // Keyboard focus exists only in an active window. Without this wait
    // QApplication::focusWidget() could be null, and the focus checks below would say nothing
    // about the sheet.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    sheet->addStepButton()->setFocus();
    sheet->addStepButton()->menu()->actions()[3]->trigger();
    settle();
    RoutineStepCard* added = sheet->cards().back();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(added->isAncestorOf(QApplication::focusWidget()))
        << QApplication::focusWidget()->accessibleName().toStdString();
    added->removeButton()->setFocus();
    // Space presses the focused button, which then disappears with its card. Left alone, Qt would
    // move the focus to some other widget of its choosing, so the sheet has to place it on a card
    // that remains.
    QTest::keyClick(added->removeButton(), Qt::Key_Space);
    settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_NE(QApplication::focusWidget(), sheet->emojiField());
    EXPECT_TRUE(sheet->cards().back()->isAncestorOf(QApplication::focusWidget()))
        << QApplication::focusWidget()->accessibleName().toStdString();

    // Starts one short of the limit of fifty steps, so a single added step shows the button going
    // from enabled to disabled.
    std::vector<RoutineStep> many(49, RoutineStep::Wait{1});
    auto full = sheetOn(routineOf("Muitos", many), true);
    EXPECT_TRUE(full->addStepButton()->isEnabled());
    full->addStepButton()->menu()->actions()[4]->trigger();
    EXPECT_FALSE(full->addStepButton()->isEnabled());
    EXPECT_EQ(full->cards().size(), 50u);
}

TEST_F(RoutineEditorViewsTest, TheReportShowsEachOutcomeWithItsDetailAndTheOutputToCopy) {
    // Two steps for three outcomes. Where a step matches, the row is worded from it, as in
    // "Esperar 5 s" and not just "Esperar"; the third outcome has no step and falls back to its
    // own title, "Abrir app".
    const std::vector<RoutineStep> steps{RoutineStep::Wait{5}, RoutineStep::RunCommand{"make", 120}};
    std::string output;
    for (int line = 1; line <= 9; ++line) {
        output += "line " + std::to_string(line) + "\n";
    }
    const RoutineReport report{
        .routineID = ids.next(),
        .routineName = "Build",
        .outcomes = {{"Esperar", RoutineStepStatus::succeeded, std::nullopt, std::nullopt},
                     {"Executar comando", RoutineStepStatus::failed, std::string(300, 'd'), output},
                     {"Abrir app", RoutineStepStatus::skipped, std::nullopt, std::nullopt}},
        .wasCancelled = false};
    RoutineReportView view(report, steps);
    view.resize(480, view.sizeHint().height());
    view.show();
    settle();
    EXPECT_EQ(view.summary()->text().toStdString(), report.summary());
    ASSERT_EQ(view.rows().size(), 3u);
    EXPECT_EQ(view.rows()[0].line->text(), "Esperar 5 s");
    EXPECT_EQ(view.rows()[0].detail, nullptr);
    EXPECT_EQ(view.rows()[2].line->text(), "Abrir app");
    EXPECT_EQ(view.rows()[2].status->accessibleName(), "Não executado");
    EXPECT_TRUE(view.rows()[2].row->accessibleName().startsWith("Não executado"));

    const RoutineReportView::Row& failed = view.rows()[1];
    EXPECT_TRUE(failed.detail->wordWrap());
    // Plain text matters because the detail comes from a run: a QLabel left to guess the format
    // could treat angle brackets in it as markup and hide part of the message.
    EXPECT_EQ(failed.detail->textFormat(), Qt::PlainText);
    ASSERT_NE(failed.output, nullptr);
    EXPECT_EQ(failed.output->toPlainText().toStdString(), output);
    EXPECT_TRUE(failed.output->isReadOnly());
    EXPECT_TRUE(failed.output->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(failed.output->font().pixelSize(), 12);
    EXPECT_EQ(failed.output->font().family(), "JetBrains Mono");
    // The height is measured in lines of text actually visible. The box holds the whole output,
    // nine lines and the final line break, whatever number of them it shows at once.
    EXPECT_EQ(shownTextLines(failed.output), RoutineReportView::outputLines);
}

class RoutineChooserTest : public RoutineEditorViewsTest {
protected:
    // The chooser of F3 in the global profile, as the key's action editor hosts it.
    std::unique_ptr<RoutineActionEditor> chooser() {
        // The editor gets a function and not a value, so it can ask again which routine the key
        // runs after the binding or the selected profile changes.
        auto made = std::make_unique<RoutineActionEditor>(
            [this] { return ActionEditorSeed::routine(store->profiles().bindings().action(chosenKey)); },
            store->selectedProfileID, store->routines(), model,
            [this](const Action& action) {
                applied.push_back(action);
                // No profile is named, so the action lands in the profile selected at that moment.
                // Writing it back is what lets a row become marked after a click; the list beside
                // it only counts how often an action was applied.
                store->profiles().setAction(action, chosenKey);
            });
        made->show();
        settle();
        return made;
    }
    static QStringList texts(const RoutineChoiceRow* row) {
        return {row->nameLabel()->text(), row->stepsLabel()->text()};
    }

    static constexpr KeyControl chosenKey = KeyControl::f3;
    std::vector<Action> applied;
};

TEST_F(RoutineChooserTest, WithoutRoutinesOnlyTheExplanationAndThePlusMenuShow) {
    auto editor = chooser();
    EXPECT_FALSE(editor->emptyLine()->isHidden());
    EXPECT_TRUE(editor->rows().empty());
    EXPECT_TRUE(editor->newRoutineButton()->isEnabled());
    EXPECT_EQ(editor->newRoutineButton()->accessibleName(), "Nova rotina");
    EXPECT_EQ(entries(editor->newRoutineButton()->menu()),
              (QStringList{"Rotina em branco", "—", "💼 Modo trabalho", "☀️ Início do dia", "🌙 Fim do dia"}));
    const auto* info = editor->emptyLine()->findChild<InfoButton*>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->toolTip(), qTranslated(RoutinesStrings::routineExplained));
}

TEST_F(RoutineChooserTest, RowsListTheRoutinesMarkTheKeysAndPickIt) {
    // The store accepts a blank name and, below, a routine without steps, both of which the sheet
    // would hold back. The chooser must still show them, as "Rotina sem nome" and "0 passos".
    const Routine one = stored("  ", {RoutineStep::Wait{1}});
    Routine coffee = routineOf("Café", {});
    coffee.emoji = "☕️";
    ASSERT_TRUE(store->routines().saveRoutine(coffee));
    const Routine three = stored("Três", {RoutineStep::Wait{1}, RoutineStep::Wait{2}});
    // A routine that no longer exists: nothing is marked.
    store->profiles().setAction(Action::runRoutine(ids.next()), chosenKey);
    auto editor = chooser();
    ASSERT_EQ(editor->rows().size(), 3u);
    EXPECT_TRUE(editor->emptyLine()->isHidden());
    EXPECT_EQ(texts(editor->rows()[0]), (QStringList{"Rotina sem nome", "1 passo"}));
    EXPECT_EQ(texts(editor->rows()[1]), (QStringList{"Café", "0 passos"}));
    EXPECT_EQ(texts(editor->rows()[2]), (QStringList{"Três", "2 passos"}));
    EXPECT_EQ(editor->rows()[0]->mark()->emoji(), std::nullopt);
    EXPECT_EQ(editor->rows()[1]->mark()->emoji(), "☕️");
    EXPECT_EQ(editor->rows()[0]->editButton()->accessibleName(), "Editar a rotina");
    for (const RoutineChoiceRow* row : editor->rows()) {
        EXPECT_FALSE(row->pickButton()->isChecked());
    }

    QTest::mouseClick(editor->rows()[2]->pickButton(), Qt::LeftButton);
    EXPECT_EQ(applied, std::vector{Action::runRoutine(three.id)});
    settle();
    EXPECT_TRUE(editor->rows()[2]->pickButton()->isChecked());
    EXPECT_FALSE(editor->rows()[0]->pickButton()->isChecked());
    // Picking the selected one applies it again.
    QTest::mouseClick(editor->rows()[2]->pickButton(), Qt::LeftButton);
    EXPECT_EQ(applied.size(), 2u);
    EXPECT_TRUE(editor->rows()[2]->pickButton()->isChecked());
    (void)one;
}

TEST_F(RoutineChooserTest, TheMarkFollowsTheProfileBeingEdited) {
    const Routine first = stored("Um");
    const Routine second = stored("Dois");
    const Uuid globalID = store->selectedProfileID.value();
    store->profiles().setAction(Action::runRoutine(first.id), chosenKey);
    // The new group is selected: the key runs the second routine there.
    const Uuid groupID = store->profiles().addNamedProfile("Fotos");
    store->profiles().setAction(Action::runRoutine(second.id), chosenKey);
    store->selectedProfileID.set(globalID);
    auto editor = chooser();
    const auto marks = [&editor] {
        std::vector<bool> checked;
        for (const RoutineChoiceRow* row : editor->rows()) {
            checked.push_back(row->pickButton()->isChecked());
        }
        return checked;
    };
    EXPECT_EQ(marks(), (std::vector<bool>{true, false}));

    // Only the selection changes, not the configuration.
    store->selectedProfileID.set(groupID);
    EXPECT_EQ(marks(), (std::vector<bool>{false, true}));
    store->selectedProfileID.set(globalID);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false}));
}

TEST_F(RoutineChooserTest, ThePlusMenuStopsAtFiftyRoutines) {
    fillRoutines(maxRoutines - 1);
    auto editor = chooser();
    EXPECT_TRUE(editor->newRoutineButton()->isEnabled());
    // Stored behind the open chooser's back, so the plus button has to follow the configuration
    // and not only what the chooser did itself: 49 routines leave it enabled, the fiftieth
    // disables it.
    stored("Cinquenta");
    settle();
    EXPECT_FALSE(editor->newRoutineButton()->isEnabled());
    EXPECT_EQ(editor->rows().size(), maxRoutines);
}

TEST_F(RoutineChooserTest, ANewRoutineSavedBecomesTheKeysAndAnEditOrADiscardLeavesTheKey) {
    auto editor = chooser();
    {
        // The scope covers only the trigger. The name is made in the language in force at that
        // moment and then belongs to the draft, so it is still "New routine" once Portuguese is
        // back.
        const L10n::LanguageScope english(AppLanguage::english, {});
        editor->newRoutineButton()->menu()->actions()[0]->trigger();
    }
    ASSERT_NE(editor->sheet(), nullptr);
    EXPECT_TRUE(editor->sheet()->draft().isNew());
    EXPECT_EQ(editor->sheet()->draft().name, "New routine");
    EXPECT_TRUE(editor->sheet()->draft().steps().empty());
    // A discarded new routine leaves the key alone.
    QTest::mouseClick(editor->sheet()->cancelButton(), Qt::LeftButton);
    editor->sheet()->confirmation()->confirmButton()->click();
    settle();
    EXPECT_EQ(editor->sheet(), nullptr);
    EXPECT_TRUE(applied.empty());

    // From a template, saved: the key runs it once the sheet has closed.
    editor->newRoutineButton()->menu()->actions()[3]->trigger();
    ASSERT_NE(editor->sheet(), nullptr);
    EXPECT_EQ(editor->sheet()->draft().name, "Início do dia");
    EXPECT_EQ(editor->sheet()->draft().emoji, "☀️");
    QTest::mouseClick(editor->sheet()->saveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(editor->sheet(), nullptr);
    ASSERT_EQ(configuration().routines.size(), 1u);
    const Routine created = configuration().routines.front();
    EXPECT_EQ(applied, std::vector{Action::runRoutine(created.id)});
    ASSERT_EQ(editor->rows().size(), 1u);
    EXPECT_TRUE(editor->rows()[0]->pickButton()->isChecked());

    // Editing an existing routine and saving it keeps the key's action, even when it is another's.
    store->profiles().setAction(Action::original(), chosenKey);
    settle();
    QTest::mouseClick(editor->rows()[0]->editButton(), Qt::LeftButton);
    ASSERT_NE(editor->sheet(), nullptr);
    EXPECT_FALSE(editor->sheet()->draft().isNew());
    EXPECT_FALSE(editor->sheet()->deleteButton()->isHidden());
    type(editor->sheet()->nameField(), "Manhã");
    QTest::mouseClick(editor->sheet()->saveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(configuration().routines.front().name, "Manhã");
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_EQ(editor->rows()[0]->nameLabel()->text(), "Manhã");
}

TEST_F(RoutineChooserTest, TheKeysActionEditorShowsTheChooserForItsRoutine) {
    const Routine routine = stored("Deploy");
    store->profiles().setAction(Action::runRoutine(routine.id), KeyControl::f3);
    // The editor is handed these two along with the store and the model. They are declared before
    // it, so they are destroyed after it.
    testing::ScriptedFilePanels panels;
    ApplicationKeyTaps taps;
    std::vector<Action> chosen;
    ActionEditor editor(CatalogItem(CatalogPlainItem::runRoutine),
                        store->profiles().bindings().action(KeyControl::f3), KeyControl::f3,
                        {store->profiles(), store->routines(), model, panels, taps},
                        [&](const Action& action) { chosen.push_back(action); });
    auto* routines = qobject_cast<RoutineActionEditor*>(editor.editor());
    ASSERT_NE(routines, nullptr);
    ASSERT_EQ(routines->rows().size(), 1u);
    EXPECT_TRUE(routines->rows()[0]->pickButton()->isChecked());
    // The key's action changes under it: the mark follows.
    store->profiles().setAction(Action::original(), KeyControl::f3);
    // Checked without pumping events, so the mark has to change during setAction itself. The
    // callback here only records the choice and binds nothing.
    EXPECT_FALSE(routines->rows()[0]->pickButton()->isChecked());
    QTest::mouseClick(routines->rows()[0]->pickButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector{Action::runRoutine(routine.id)});
}

// Each line typed shows at once: the field grows and the step's card and the sheet's list make room.
TEST_F(RoutineEditorViewsTest, TypedTextShowsEveryLineAsItIsTypedInsideItsStepCard) {
    const auto sheet =
        sheetOn(routineOf("Assinatura", {RoutineStep::TypeText{"olá"}, RoutineStep::Wait{2}}), true);
    ASSERT_EQ(sheet->cards().size(), 2u);
    auto* fields = dynamic_cast<TextStepFields*>(sheet->cards()[0]->fields());
    ASSERT_NE(fields, nullptr);
    QPlainTextEdit* field = fields->field();
    // The helper types into the field and asks for the lines in view through the function it is
    // given. The second step in the draft puts a card below that has to move down as the field
    // grows.
    testing::expectEachTypedLineShown(field, [&] { return fields->shownLines(); });
}

// A step's text, like every field of several lines, lets Tab and Shift+Tab go, and Ctrl+Return
// applies it with the routine; Return still breaks the line.
TEST_F(RoutineEditorViewsTest, TabLeavesAStepsTextAndCtrlReturnSavesTheRoutine) {
    const auto sheet = sheetOn(routineOf("Assinatura", {RoutineStep::TypeText{"olá"}}), true);
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    auto* fields = dynamic_cast<TextStepFields*>(sheet->cards()[0]->fields());
    ASSERT_NE(fields, nullptr);
    QPlainTextEdit* field = fields->field();
    field->setFocus(Qt::TabFocusReason);
    field->moveCursor(QTextCursor::End);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, "tchau");
    // Tab on its own goes forward and with Shift goes back; both must leave the field. The focus
    // is put back after each round, and the text checked afterwards holds no tab character.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::keyClick(field, Qt::Key_Tab, modifiers);
        EXPECT_FALSE(field->hasFocus()) << "Tab stayed in the field";
        field->setFocus(Qt::TabFocusReason);
    }
    EXPECT_EQ(field->toPlainText(), "olá\ntchau");
    EXPECT_TRUE(saves.empty());
    // Plain Return earlier only broke the line, giving "olá", a line break and "tchau", and saved
    // nothing. With Ctrl the same key saves the whole routine, typed text included.
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(*saves.front().steps.front().as<RoutineStep::TypeText>(), RoutineStep::TypeText{"olá\ntchau"});
}

} // namespace
} // namespace kestrune
