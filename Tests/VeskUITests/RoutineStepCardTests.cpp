/*
 * Drives a RoutineStepCard the way a user would, with clicks, keys and drag events, and checks
 * both what it shows and what it reports. `make` builds each card with callbacks that record into
 * the fixture's members, and its change callback hands the edited step straight back to the card,
 * so a test sees the reported value and the redrawn fields together. Texts are compared in
 * Portuguese unless a test opens another language scope. Tests that load apps or shortcuts run
 * `mainLoop` until idle before they read the filled lists.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/Views/AppPickerView.hpp"
#include "VeskUI/Actions/Views/TextEditors.hpp"
#include "VeskUI/Actions/Views/ValueEditors.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PickerPopoverContent.hpp"
#include "VeskUI/Routines/StepDragToken.hpp"
#include "VeskUI/Routines/Views/RoutineStepCard.hpp"
#include "VeskUI/Routines/Views/RoutineStepEditors.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kestrune {
namespace {

class RoutineStepCardTest : public AppStoreTest {
protected:
    // The instant setting is static, so it outlives the fixture object; TearDown has to switch it
    // back or it would carry over into later tests of the same process.
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // A card that gives itself each edited step back, as the sheet's draft does.
    std::unique_ptr<RoutineStepCard> make(const RoutineStep& step, int number = 1, bool canMoveUp = false,
                                          bool canMoveDown = false) {
        // The change callback below captures this identifier, so a step that comes back edited is
        // still the same step to the card.
        const RoutineDraft::Step drafted{ids.next(), step};
        auto card = std::make_unique<RoutineStepCard>(
            drafted, services, model,
            RoutineStepCard::Actions{
                .onChange =
                    [this, number, canMoveUp, canMoveDown, id = drafted.id](const RoutineStep& edited) {
                        // Recorded before the redraw, so `changes.back()` is the value the card
                        // sent. The problem is worked out anew from the edited step, which is how
                        // an error line can vanish while the user types.
                        changes.push_back(edited);
                        current->display(number, {id, edited}, RoutineDraft::problem(edited), canMoveUp,
                                         canMoveDown);
                    },
                .onMove = [this](int offset) { moves.push_back(offset); },
                .onRemove = [this] { ++removals; },
                .onDropStep = [this](const Uuid& id) { drops.push_back(id); },
            });
        // Edits go back to the card made last, whichever card sent them. A test may therefore edit
        // only its newest card, and only while that card lives; a temporary card made in between
        // takes this pointer over.
        current = card.get();
        card->display(number, drafted, RoutineDraft::problem(step), canMoveUp, canMoveDown);
        // The height hint is read after `display`, when the card holds its fields and any problem
        // line. The size gives `rect().center()` and the clicks real places to land.
        card->resize(520, card->sizeHint().height());
        return card;
    }
    // Gives null when the card's fields are of another kind, so the result also tells which editor
    // the card chose for a step.
    template <class Fields> static Fields* fieldsOf(const RoutineStepCard& card) {
        return qobject_cast<Fields*>(card.fields());
    }
    // Flattens a menu into comparable strings, a separator becoming "—". Action texts are taken
    // raw, so an ampersand escaped for the menu shows up as "&&".
    static QStringList entries(const QMenu* menu) {
        QStringList titles;
        for (const QAction* action : menu->actions()) {
            titles << (action->isSeparator() ? QStringLiteral("—") : action->text());
        }
        return titles;
    }
    // Handles Qt's pending events once. It is no substitute for `mainLoop.runUntilIdle()`, which
    // the tests call for work queued on the fixture's own loop.
    static void settle() { QApplication::processEvents(); }

    // The empty function never calls the `std::function<void(bool)>` it receives, so whatever the
    // model asks through it stays unanswered.
    MainModel model{services, [](std::string, std::function<void(bool)>) {}};
    RoutineStepCard* current = nullptr;
    std::vector<RoutineStep> changes;
    std::vector<int> moves;
    int removals = 0;
    std::vector<Uuid> drops;
    // As a member it is in force before the test body starts and until the fixture is destroyed,
    // so it covers cards made anywhere in a test.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(RoutineStepCardTest, HeaderButtonsMoveOnlyWhereTheOrderChangesAndRemoveAtOnce) {
    const struct {
        bool canMoveUp, canMoveDown;
    } places[] = {{false, true}, {true, true}, {true, false}, {false, false}};
    // Each button follows its own flag: the first place enables only down, the third only up, and
    // the last, a lone step, neither.
    for (const auto& [canMoveUp, canMoveDown] : places) {
        const auto card = make(RoutineStep::Wait{2}, 2, canMoveUp, canMoveDown);
        EXPECT_EQ(card->moveUpButton()->isEnabled(), canMoveUp);
        EXPECT_EQ(card->moveDownButton()->isEnabled(), canMoveDown);
    }
    // Both directions are enabled here because a disabled button would swallow the click and
    // record nothing.
    const auto card = make(RoutineStep::Wait{2}, 2, true, true);
    card->show();
    QTest::mouseClick(card->moveUpButton(), Qt::LeftButton);
    QTest::mouseClick(card->moveDownButton(), Qt::LeftButton);
    QTest::mouseClick(card->removeButton(), Qt::LeftButton);
    // Moves are offsets, -1 for up and 1 for down. The card only reports them; its own place does
    // not change.
    EXPECT_EQ(moves, (std::vector{-1, 1}));
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(card->removeButton()->accessibleName(), "Remover este passo");
    EXPECT_EQ(card->moveUpButton()->accessibleName(), "Mover para cima");
    EXPECT_EQ(card->dragHandle()->toolTip(), "Arraste para mudar a ordem");
}

TEST_F(RoutineStepCardTest, TheCardIsNamedByItsPlaceAndKindInTheLanguageInForce) {
    const struct {
        AppLanguage language;
        QString name;
    } languages[] = {{AppLanguage::portuguese, "Passo 3: Esperar"},
                     {AppLanguage::english, "Step 3: Wait"},
                     {AppLanguage::spanish, "Paso 3: Esperar"}};
    for (const auto& [language, name] : languages) {
        // The scope has to open before the card is made and last until its name is read. It closes
        // at the end of each round, ahead of the next language.
        const L10n::LanguageScope scope(language, {});
        EXPECT_EQ(make(RoutineStep::Wait{2}, 3)->accessibleName(), name);
    }
}

TEST_F(RoutineStepCardTest, AProblemMarksOnlyTheTextEditorsAndShowsItsLine) {
    const auto app = make(RoutineStep::OpenApp{});
    // `isHidden` asks for the line's own flag. `isVisible` would be false for each child here,
    // since these cards are never shown.
    EXPECT_FALSE(app->problemLine()->isHidden());
    EXPECT_EQ(app->problemText()->text(), "Escolha um app.");
    EXPECT_EQ(app->findChildren<EditorField*>().size(), 0);
    EXPECT_EQ(fieldsOf<AppStepFields>(*app)->editor()->row()->mainText(), "Escolher app…");
    EXPECT_TRUE(make(RoutineStep::Wait{2})->problemLine()->isHidden());

    // The temporary card lives until the end of the full expression, so the fields pointer may be
    // used within this statement but not kept beyond it.
    EXPECT_TRUE(fieldsOf<AddressStepFields>(*make(RoutineStep::OpenURLs{}))->fieldSurface()->isInvalid());
    EXPECT_TRUE(fieldsOf<ShortcutStepFields>(*make(RoutineStep::RunShortcut{}))->fieldSurface()->isInvalid());
    EXPECT_TRUE(fieldsOf<TextStepFields>(*make(RoutineStep::TypeText{}))->fieldSurface()->isInvalid());
    // Checks the kind of editor alone: the cast must not give null. The next line relies on that
    // when it reads the surface.
    EXPECT_TRUE(fieldsOf<CommandStepFields>(*make(RoutineStep::command(""))));
    EXPECT_TRUE(fieldsOf<CommandStepFields>(*make(RoutineStep::command("")))->fieldSurface()->isInvalid());
    EXPECT_FALSE(fieldsOf<CommandStepFields>(*make(RoutineStep::command("ls")))->fieldSurface()->isInvalid());
    EXPECT_TRUE(make(RoutineStep::command("ls"))->problemLine()->isHidden());
}

TEST_F(RoutineStepCardTest, ADraggedTokenHighlightsTheCardAndADropHandsOverItsIdentifier) {
    const auto card = make(RoutineStep::Wait{2});
    card->show();
    const Uuid dragged = ids.next();
    QMimeData token;
    // The token travels as JSON under "application/json"; both the format and the content decide
    // whether the card takes it.
    token.setData("application/json", QByteArray::fromStdString(StepDragToken{dragged}.encoded()));
    const QPoint inside = card->rect().center();

    EXPECT_EQ(card->borderWidth(), 1);
    QDragEnterEvent enter(inside, Qt::MoveAction, &token, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(card.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(card->isDropTarget());
    // The border grows from 1 to 2 while the card is a drop target and must return to 1 when the
    // drag leaves.
    EXPECT_EQ(card->borderWidth(), 2);
    QDragLeaveEvent leave;
    QApplication::sendEvent(card.get(), &leave);
    EXPECT_FALSE(card->isDropTarget());
    EXPECT_EQ(card->borderWidth(), 1);

    // A drop reaches the card that took the drag's entry.
    QDragEnterEvent again(inside, Qt::MoveAction, &token, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(card.get(), &again);
    QDropEvent drop(inside, Qt::MoveAction, &token, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(card.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_FALSE(card->isDropTarget());
    EXPECT_EQ(drops, std::vector{dragged});

    // The same valid token offered as plain text must be refused, since it lacks the JSON format.
    QMimeData plain;
    plain.setText(qText(StepDragToken{dragged}.encoded()));
    // Three payloads in the right format that hold no token: an object without an identifier, one
    // whose identifier is not a Uuid, and text that is not JSON.
    for (const QByteArray& foreign : {QByteArray("{}"), QByteArray(R"({"id":"x"})"), QByteArray("text")}) {
        QMimeData other;
        other.setData("application/json", foreign);
        for (QMimeData* payload : {&other, &plain}) {
            QDragEnterEvent otherEnter(inside, Qt::MoveAction, payload, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(card.get(), &otherEnter);
            EXPECT_FALSE(otherEnter.isAccepted());
            EXPECT_FALSE(card->isDropTarget());
            QDropEvent otherDrop(inside, Qt::MoveAction, payload, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(card.get(), &otherDrop);
            EXPECT_FALSE(otherDrop.isAccepted());
        }
    }
    // Still the one drop from the valid token above; none of the refused payloads added another.
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(RoutineStepCardTest, TheAddressEditorSendsEveryLineAndKeepsItsCursorAsTheStepComesBack) {
    // No address but a chosen browser: each change checked below must carry Firefox along
    // untouched.
    const auto card = make(RoutineStep::OpenURLs{{}, AppReference{"firefox", "Firefox"}});
    card->show();
    auto* fields = fieldsOf<AddressStepFields>(*card);
    QPlainTextEdit* field = fields->field();
    EXPECT_FALSE(fields->hint()->isHidden());
    field->setFocus();
    QTest::keyClicks(field, "a");
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, "b");
    EXPECT_EQ(changes.back(), (RoutineStep::OpenURLs{{"a", "b"}, AppReference{"firefox", "Firefox"}}));
    EXPECT_TRUE(fields->hint()->isHidden());
    QTest::keyClick(field, Qt::Key_Return);
    // A trailing line break counts as a further, empty address, so the list keeps what is on
    // screen instead of trimming it while the user is still typing.
    EXPECT_EQ(changes.back(), (RoutineStep::OpenURLs{{"a", "b", ""}, AppReference{"firefox", "Firefox"}}));
    EXPECT_EQ(fields->field(), field) << "the field is kept as the step comes back";
    // The text is "a\nb\n", four characters, so 4 is its end. Setting the text again on each
    // returned step would have thrown the cursor back to the start.
    EXPECT_EQ(field->textCursor().position(), 4);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // An emptied field still has one line, so the step holds one empty address rather than no
    // addresses, and the hint returns for that too.
    EXPECT_EQ(changes.back(), (RoutineStep::OpenURLs{{""}, AppReference{"firefox", "Firefox"}}));
    EXPECT_FALSE(fields->hint()->isHidden());
}

TEST_F(RoutineStepCardTest, TheBrowserMenuOffersInstalledBrowsersThenTheChosenOneAndLoadsOnShow) {
    // Notes is installed but is no browser, so it must not reach the menu, and the ampersand in
    // "Chrome & Co" tests the escaping.
    services.apps = {
        {"org.example.Notes", "Notes"}, {"firefox", "Firefox"}, {"google-chrome", "Chrome & Co"}};
    const auto card = make(RoutineStep::OpenURLs{{"a.example"}, AppReference{"gone.Browser", "Gone"}});
    auto* fields = fieldsOf<AddressStepFields>(*card);
    // Before the card is shown no apps are loaded, yet the chosen browser is already listed,
    // although it is not among the installed apps.
    EXPECT_EQ(entries(fields->browserMenu()), (QStringList{"Navegador padrão", "—", "Gone"}));
    EXPECT_EQ(fields->browserRow()->mainText(), "Gone");
    card->show();
    mainLoop.runUntilIdle();
    EXPECT_EQ(services.appLoads, 1);
    EXPECT_EQ(entries(fields->browserMenu()),
              (QStringList{"Navegador padrão", "—", "Chrome && Co", "Firefox", "Gone"}));

    // The separator counts as an action: 0 is the default browser, 1 the separator, 2 Chrome and 3
    // Firefox.
    fields->browserMenu()->actions()[3]->trigger();
    EXPECT_EQ(changes.back(), (RoutineStep::OpenURLs{{"a.example"}, AppReference{"firefox", "Firefox"}}));
    EXPECT_EQ(fieldsOf<AddressStepFields>(*card)->browserRow()->mainText(), "Firefox");
    fields->browserMenu()->actions()[0]->trigger();
    EXPECT_EQ(changes.back(), (RoutineStep::OpenURLs{{"a.example"}, std::nullopt}));
    EXPECT_EQ(fields->browserRow()->mainText(), "Navegador padrão");
    // "Gone" was listed only for being chosen; with the default browser chosen instead, it drops
    // out.
    EXPECT_EQ(entries(fields->browserMenu()),
              (QStringList{"Navegador padrão", "—", "Chrome && Co", "Firefox"}));

    services.apps = {};
    // A fresh model is needed because the fixture's one has already loaded the earlier apps.
    MainModel bare{services, [](std::string, std::function<void(bool)>) {}};
    AddressStepFields alone(bare, [](const RoutineStep&) {});
    alone.display(RoutineStep::OpenURLs{}, false);
    alone.show();
    mainLoop.runUntilIdle();
    EXPECT_EQ(entries(alone.browserMenu()), (QStringList{"Navegador padrão", "—"}));
}

TEST_F(RoutineStepCardTest, TheShortcutsListLoadsOnceAndFillsInTheModelsOrder) {
    services.shortcutNames = std::vector<std::string>{"Foco", "Abrir & Ler"};
    const auto card = make(RoutineStep::RunShortcut{});
    auto* fields = fieldsOf<ShortcutStepFields>(*card);
    EXPECT_EQ(fields->listButton()->accessibleName(), "Escolher da lista de Atalhos");
    card->show();
    // Checked before the loop runs, so the load has begun but not ended and the menu is still
    // empty.
    EXPECT_EQ(model.shortcuts.value(), ShortcutsLoad::loading());
    EXPECT_TRUE(fields->listButton()->menu()->actions().isEmpty());
    // Showing the card again in mid-load must join the running load: one listing is counted, not
    // two.
    card->hide();
    card->show();
    mainLoop.runUntilIdle();
    EXPECT_EQ(services.shortcutListings, 1);
    // "Foco" comes first from the service but second in the menu, so the index 1 triggered below
    // picks "Foco".
    EXPECT_EQ(entries(fields->listButton()->menu()), (QStringList{"Abrir && Ler", "Foco"}));
    card->hide();
    card->show();
    EXPECT_EQ(services.shortcutListings, 1) << "a loaded list is not listed again";

    fields->listButton()->menu()->actions()[1]->trigger();
    EXPECT_EQ(changes.back(), RoutineStep::RunShortcut{"Foco"});
    EXPECT_EQ(fields->field()->text(), "Foco");
    EXPECT_TRUE(card->problemLine()->isHidden());
    fields->field()->setFocus();
    // The picked name is ordinary text with the cursor at its end, so one Backspace turns "Foco"
    // into "Foc".
    QTest::keyClick(fields->field(), Qt::Key_Backspace);
    EXPECT_EQ(changes.back(), RoutineStep::RunShortcut{"Foc"});
}

TEST_F(RoutineStepCardTest, SteppersMoveInTheirIncrementsWithinTheirBoundsAndKeepTheOtherValue) {
    const auto wait = make(RoutineStep::Wait{2.5});
    wait->show();
    RoutineStepper* seconds = fieldsOf<WaitStepFields>(*wait)->stepper();
    EXPECT_EQ(seconds->label()->text(), "Esperar 2.5 s");
    QTest::mouseClick(seconds->raiseButton(), Qt::LeftButton);
    // One click adds half a second, 2.5 to 3, and the label then drops the decimals.
    EXPECT_EQ(changes.back(), RoutineStep::Wait{3});
    EXPECT_EQ(seconds->label()->text(), "Esperar 3 s");
    // 300 is the upper bound of a wait and 0 the lower; at a bound the button that would cross it
    // is disabled.
    const auto longest = make(RoutineStep::Wait{300});
    EXPECT_FALSE(fieldsOf<WaitStepFields>(*longest)->stepper()->raiseButton()->isEnabled());
    EXPECT_FALSE(
        fieldsOf<WaitStepFields>(*make(RoutineStep::Wait{0}))->stepper()->lowerButton()->isEnabled());

    const auto command = make(RoutineStep::RunCommand{"make", 1795});
    command->show();
    auto* fields = fieldsOf<CommandStepFields>(*command);
    RoutineStepper* timeout = fields->timeoutStepper();
    EXPECT_EQ(timeout->label()->text(), "Parar o comando depois de 1795 s");
    QTest::mouseClick(timeout->raiseButton(), Qt::LeftButton);
    // The increment is 10 seconds, as the click down to 1790 below shows, so 1795 would become
    // 1805 and is held at the bound of 1800.
    EXPECT_EQ(changes.back(), (RoutineStep::RunCommand{"make", 1800}));
    EXPECT_FALSE(timeout->raiseButton()->isEnabled());
    fields->field()->setFocus();
    // The cursor starts at the front of the text; without this move " all" would be typed before
    // "make".
    fields->field()->moveCursor(QTextCursor::End);
    QTest::keyClicks(fields->field(), " all");
    // Typing keeps the raised timeout, and lowering the timeout next keeps the typed command: each
    // edit starts from the step as it last came back.
    EXPECT_EQ(changes.back(), (RoutineStep::RunCommand{"make all", 1800}));
    QTest::mouseClick(timeout->lowerButton(), Qt::LeftButton);
    EXPECT_EQ(changes.back(), (RoutineStep::RunCommand{"make all", 1790}));
    EXPECT_FALSE(fieldsOf<CommandStepFields>(*make(RoutineStep::RunCommand{"ls", 1}))
                     ->timeoutStepper()
                     ->lowerButton()
                     ->isEnabled());
}

TEST_F(RoutineStepCardTest, TypedTextGrowsFromOneToFourLinesAndPicksAnApp) {
    const auto text = make(RoutineStep::TypeText{});
    text->show();
    auto* typed = fieldsOf<TextStepFields>(*text);
    EXPECT_EQ(typed->shownLines(), 1);
    typed->field()->setFocus();
    QTest::keyClicks(typed->field(), "1");
    for (const char* line : {"2", "3", "4", "5"}) {
        QTest::keyClick(typed->field(), Qt::Key_Return);
        QTest::keyClicks(typed->field(), line);
    }
    settle();
    // Five lines were typed but the field stops growing at four; the step below still holds all
    // five.
    EXPECT_EQ(typed->shownLines(), 4);
    EXPECT_EQ(changes.back(), RoutineStep::TypeText{"1\n2\n3\n4\n5"});

    // Set before the picker opens, with a single app, so that Return in the search field can only
    // choose that one.
    services.apps = {editorApp};
    const auto app = make(RoutineStep::OpenApp{});
    app->show();
    AppActionEditor* editor = fieldsOf<AppStepFields>(*app)->editor();
    QTest::mouseClick(editor->row(), Qt::LeftButton);
    mainLoop.runUntilIdle();
    // An assertion, not an expectation, because the next line goes through the picker and would
    // dereference null.
    ASSERT_NE(editor->picker(), nullptr);
    QTest::keyClick(editor->picker()->list()->search()->editor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(changes.back(), RoutineStep::OpenApp{editorApp});
    EXPECT_EQ(fieldsOf<AppStepFields>(*app)->editor()->row()->mainText(), "Editor");
    EXPECT_TRUE(app->problemLine()->isHidden());
}

} // namespace
} // namespace kestrune
