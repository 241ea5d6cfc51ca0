/*
 * Exercises the editors that open for a catalog entry, from which editor is built to the action it
 * hands back. The fixture's make() builds an ActionEditor over the store, a model and scripted key
 * events and file panels. Simulated clicks and keys then drive the real widgets, and the tests
 * read the result from the applied list or from the stored configuration. Drafts and the selected
 * profile live in the model and the store, not in an editor, so several tests destroy an editor or
 * switch profiles between two steps. The last tests leave the fixture's panels aside and drive
 * Qt's own file dialog, with its settings kept private to the test.
 */
#include "PrivateQtSettings.hpp"
#include "ScriptedFilePanels.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/Views/AppPickerView.hpp"
#include "VeskUI/Actions/Views/HoldKnobFunctionEditor.hpp"
#include "VeskUI/Actions/Views/RadioRow.hpp"
#include "VeskUI/Actions/Views/ShortcutsActionEditor.hpp"
#include "VeskUI/Actions/Views/TextEditors.hpp"
#include "VeskUI/Actions/Views/ValueEditors.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/FilePanels.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PickerPopoverContent.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/ShortcutRecorderField.hpp"
#include "VeskUI/Keyboard/Views/ActionEditor.hpp"
#include "VeskUI/Routines/Views/RoutineActionEditor.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Key events handed in by the test, as the application's windows would.
class ScriptedKeyTaps final : public KeyEventTaps {
public:
    // Keeps just the handler passed last, so press() reaches whoever asked for events most
    // recently. The Tap returned has no link back to handler_: destroying it does not stop
    // delivery, and a listener that has finished must ignore further presses itself.
    std::unique_ptr<Tap> tap(Handler handler) override {
        handler_ = std::move(handler);
        return std::make_unique<Tap>();
    }
    // Calls the handler synchronously, so its effects can be checked on the next line. Before the
    // first tap() there is no handler and the event is dropped.
    void press(RecordedKeyEvent event) {
        if (handler_) {
            handler_(event);
        }
    }

private:
    Handler handler_;
};

// Editors made here call back into the fixture through a captured this, so they must not outlive
// it. Keeping them as locals or temporaries of the test body ensures that.
class ActionEditorTest : public AppStoreTest {
protected:
    // With animations instant, a test can read a widget's final state right after a click. The
    // switch is static, so TearDown has to turn it off again or it would carry over to later tests
    // in the same process.
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // Returns the widget by value, which works because the returned temporary is built directly in
    // the caller's variable; a QWidget can be neither copied nor moved. All editors made in one
    // test append to the same applied list, so the order of the entries is the order in which they
    // were applied.
    ActionEditor make(const CatalogItem& item, const Action& current, KeyControl control = KeyControl::f3) {
        return ActionEditor(item, current, control,
                            {store->profiles(), store->routines(), model, panels, taps},
                            [this](const Action& action) { applied.push_back(action); });
    }
    // Gives null both when the entry has no editor and when its editor is of another class, so a
    // comparison with null checks the class too. The pointer belongs to the ActionEditor: taken
    // from a temporary, it is good until the end of that full expression and must not be stored.
    template <class Editor> static Editor* editorOf(const ActionEditor& editor) {
        return qobject_cast<Editor*>(editor.editor());
    }
    static void settle() { QApplication::processEvents(); }

    // The callback drops the answer function it receives, so a question the model asks through it
    // stays unanswered in these tests.
    MainModel model{services, [](std::string, std::function<void(bool)>) {}};
    testing::ScriptedFilePanels panels;
    ScriptedKeyTaps taps;
    // Every action handed back, oldest first. Recording one here does not write it to the store.
    std::vector<Action> applied;
    // Holds the language for the length of a test, since the expected texts are written out in
    // Portuguese.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

// Each temporary editor lives until its whole EXPECT statement ends, so the pointer being compared
// is still valid. The two address entries share one editor class; what sets them apart is the
// requiresSelection flag, checked in the next test.
TEST_F(ActionEditorTest, EachEntryGetsItsEditorAndTheEntriesWithoutParametersNone) {
    const Action current = Action::original();
    EXPECT_NE(editorOf<ShortcutRecorderField>(make(CatalogPlainItem::shortcut, current)), nullptr);
    EXPECT_NE(editorOf<AppActionEditor>(make(CatalogPlainItem::openApp, current)), nullptr);
    EXPECT_NE(editorOf<PathActionEditor>(make(CatalogPlainItem::openPath, current)), nullptr);
    EXPECT_NE(editorOf<URLActionEditor>(make(CatalogPlainItem::openURL, current)), nullptr);
    EXPECT_NE(editorOf<URLActionEditor>(make(CatalogPlainItem::openURLWithSelection, current)), nullptr);
    EXPECT_NE(editorOf<ShortcutsActionEditor>(make(CatalogPlainItem::runShortcut, current)), nullptr);
    EXPECT_NE(editorOf<TextActionEditor>(make(CatalogPlainItem::typeText, current)), nullptr);
    EXPECT_NE(editorOf<HoldKnobFunctionEditor>(make(CatalogPlainItem::holdKnobFunction, current)), nullptr);
    EXPECT_NE(editorOf<RoutineActionEditor>(make(CatalogPlainItem::runRoutine, current)), nullptr);
    // Covers parameterless plain entries as well as built-in, window and system commands. The id
    // printed on failure tells which item of the loop wrongly got an editor.
    for (const CatalogItem& item :
         {CatalogItem(CatalogPlainItem::disabled), CatalogItem(CatalogPlainItem::original),
          CatalogItem(CatalogPlainItem::dictateHold), CatalogItem(BuiltinAction::mute),
          CatalogItem(WindowCommand::leftHalf), CatalogItem(SystemCommand::logOut)}) {
        EXPECT_EQ(make(item, current).editor(), nullptr) << item.id();
    }
}

// Goes through the editors one after another on a shared applied list, which is why the later
// checks look at its last element rather than at a fixed index.
TEST_F(ActionEditorTest, EditorsHandBackTheirKindOfActionWhenTheUserFinishes) {
    auto recorder = make(CatalogPlainItem::shortcut, Action::original());
    recorder.show();
    auto* field = editorOf<ShortcutRecorderField>(recorder);
    EXPECT_EQ(field->shownText(), "Clique para gravar");
    QTest::mouseClick(field, Qt::LeftButton);
    // Both presses reach the handler unless the recorder asks for a new tap in between, since the
    // scripted taps go on delivering. One applied entry, with key code 8, therefore shows that the
    // recorder itself stopped listening after the first.
    taps.press({.keyCode = 8, .modifiers = Modifiers::command(), .baseCharacter = "c"});
    taps.press({.keyCode = 9, .modifiers = Modifiers::command(), .baseCharacter = "v"});
    ASSERT_EQ(applied.size(), 1u) << "a recording ends with its first combination";
    EXPECT_EQ(applied[0].kind(), ActionKind::shortcut);
    EXPECT_EQ(applied[0].as<Action::Shortcut>()->combo.keyCode, 8);

    // The leading space and the final line break must survive both loading and applying: the text
    // is what the key types, so trimming it would change the action.
    auto text = make(CatalogPlainItem::typeText, Action::typeText(" a\n"));
    text.show();
    EXPECT_EQ(editorOf<TextActionEditor>(text)->field()->toPlainText(), " a\n");
    QTest::mouseClick(editorOf<TextActionEditor>(text)->applyButton(), Qt::LeftButton);
    EXPECT_EQ(applied.back(), Action::typeText(" a\n"));

    const auto address =
        make(CatalogPlainItem::openURL, Action::openURL("https://example.com/?q={selection}"));
    EXPECT_EQ(editorOf<URLActionEditor>(address)->field()->text(), "https://example.com/?q={selection}");
    editorOf<URLActionEditor>(address)->field()->setText("example.org");
    QTest::keyClick(editorOf<URLActionEditor>(address)->field(), Qt::Key_Return);
    EXPECT_EQ(applied.back(), Action::openURL("https://example.org"));

    // The current address has no {selection} in it, so it is of no use to this entry, and the
    // editor starts from a search address that does contain the marker.
    const auto selection =
        make(CatalogPlainItem::openURLWithSelection, Action::openURL("https://example.com/a"));
    EXPECT_EQ(editorOf<URLActionEditor>(selection)->field()->text(),
              "https://www.google.com/search?q={selection}");
    EXPECT_TRUE(editorOf<URLActionEditor>(selection)->entry().requiresSelection);

    // The key guide is also a while-held effect, so the action has the right kind but holds no
    // knob function. The editor must open on it with no row selected rather than fall back to the
    // first.
    auto hold = make(CatalogPlainItem::holdKnobFunction, Action::whileHeld(HoldEffect::keyGuide()));
    hold.show();
    for (RadioRow* row : editorOf<HoldKnobFunctionEditor>(hold)->rows()) {
        EXPECT_FALSE(row->isSelected()) << "the key guide is no knob function";
    }
    // rows() and offered() run in parallel, so clicking the first row must apply the first offered
    // function, wrapped as a while-held action.
    QTest::mouseClick(editorOf<HoldKnobFunctionEditor>(hold)->rows().front(), Qt::LeftButton);
    EXPECT_EQ(applied.back(), Action::whileHeld(HoldEffect::knobFunction(
                                  editorOf<HoldKnobFunctionEditor>(hold)->offered().front())));
}

// Unapplied text is kept in model.editorDrafts under the profile, the key and the catalog entry.
// That lets it outlive the editor widget and keeps the drafts of different keys, and of different
// entries on one key, apart.
TEST_F(ActionEditorTest, TextTypedAndNotAppliedWaitsForItsKeysEditorToOpenAgain) {
    // Ctrl+End moves the cursor behind the last line first, so the keys append: "ola" followed by
    // " mais" gives "ola mais". Without it the result would depend on where the editor had put the
    // cursor.
    const auto typeInto = [](QWidget* field, const char* text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    };
    {
        // Both editors are for F5 but for different entries, and both are destroyed at the end of
        // this block with nothing applied. Their two drafts must not overwrite each other.
        auto text = make(CatalogPlainItem::typeText, Action::typeText("ola"), KeyControl::f5);
        typeInto(editorOf<TextActionEditor>(text)->field(), " mais");
        auto address =
            make(CatalogPlainItem::openURL, Action::openURL("https://example.com"), KeyControl::f5);
        typeInto(editorOf<URLActionEditor>(address)->field(), "/a");
    }
    // Another key's panel opened meanwhile; the key's own comes back as it was left.
    EXPECT_EQ(
        editorOf<TextActionEditor>(make(CatalogPlainItem::typeText, Action::typeText("x"), KeyControl::f6))
            ->field()
            ->toPlainText(),
        "x");
    // The action passed in still says "ola", yet the field shows "ola mais": for the same place a
    // draft takes precedence over the action in force.
    auto text = make(CatalogPlainItem::typeText, Action::typeText("ola"), KeyControl::f5);
    EXPECT_EQ(editorOf<TextActionEditor>(text)->field()->toPlainText(), "ola mais");
    EXPECT_EQ(editorOf<URLActionEditor>(
                  make(CatalogPlainItem::openURL, Action::openURL("https://example.com"), KeyControl::f5))
                  ->field()
                  ->text(),
              "https://example.com/a");
    EXPECT_TRUE(applied.empty()) << "nothing is applied unasked";

    // Applied, there is nothing left to keep: a later edit back to it leaves no draft either.
    QTest::mouseClick(editorOf<TextActionEditor>(text)->applyButton(), Qt::LeftButton);
    EXPECT_EQ(applied.back(), Action::typeText("ola mais"));
    // The place is built from the same three parts the editor uses; with any one of them
    // different, holds() would be false for the wrong reason.
    const EditorDrafts::Place place{store->selectedProfile().id, KeyControl::f5, CatalogPlainItem::typeText};
    EXPECT_FALSE(model.editorDrafts.holds(place));
    // The "!" makes the text differ and Backspace brings it back to "ola mais". The comparison has
    // to be with the text applied last, not with the "ola" the editor opened with, or a needless
    // draft would remain.
    typeInto(editorOf<TextActionEditor>(text)->field(), "!");
    QTest::keyClick(editorOf<TextActionEditor>(text)->field(), Qt::Key_Backspace);
    EXPECT_FALSE(model.editorDrafts.holds(place)) << "the field reads as the text in force";
}

// The list offers one variant for each kind of function, so a current function that differs from
// the offered variant still marks the row of its kind. Choosing a row, on the other hand, gives
// exactly the offered variant.
TEST_F(ActionEditorTest, TheHoldEditorListsTheGroupsAndSelectsByKind) {
    // Translates the selected rows into functions by index, relying on rows() and offered() having
    // the same order and length. The row count is checked here so that it holds for every current
    // value tried.
    const auto rowsSelectedFor = [](std::optional<KnobFunction> current) {
        HoldKnobFunctionEditor editor(current, [](const KnobFunction&) {});
        std::vector<KnobFunction> selected;
        for (std::size_t index = 0; index < editor.rows().size(); ++index) {
            if (editor.rows()[index]->isSelected()) {
                selected.push_back(editor.offered()[index]);
            }
        }
        EXPECT_EQ(editor.rows().size(), 18u);
        return selected;
    };
    EXPECT_TRUE(rowsSelectedFor(std::nullopt).empty());
    EXPECT_EQ(rowsSelectedFor(KnobFunction::of(KnobFunctionKind::volume)),
              std::vector{KnobFunction::of(KnobFunctionKind::volume)});
    // The cursor row stands for movement by character. A current function that moves by word
    // selects it, and the offered function read back is the character one.
    EXPECT_EQ(rowsSelectedFor(KnobFunction::textCursor(TextUnit::word)),
              std::vector{KnobFunction::textCursor(TextUnit::character)});
    EXPECT_EQ(rowsSelectedFor(KnobFunction::switchTabs(TabSwitchStyle::control)),
              std::vector{KnobFunction::switchTabs(TabSwitchStyle::brackets)});
    // A custom pair has no row of its own, so it leaves the list unselected just as having no
    // function does.
    EXPECT_TRUE(rowsSelectedFor(KnobFunction::customPair({}, {})).empty());

    std::vector<KnobFunction> picked;
    HoldKnobFunctionEditor editor(KnobFunction::textCursor(TextUnit::word),
                                  [&](const KnobFunction& function) { picked.push_back(function); });
    for (std::size_t index = 0; index < editor.rows().size(); ++index) {
        if (editor.rows()[index]->isSelected()) {
            // Clicking the row that is already selected still reports a choice. Since the row
            // carries the offered variant, the word movement the editor was opened with turns into
            // movement by character.
            QTest::mouseClick(editor.rows()[index], Qt::LeftButton);
        }
    }
    EXPECT_EQ(picked, std::vector{KnobFunction::textCursor(TextUnit::character)});
    EXPECT_EQ(editor.rows().front()->accessibleName(),
              QString::fromStdString(KnobFunction::of(KnobFunctionKind::scrollVertical).title()));
}

// The path editor writes its answer through the store and not through the applied callback,
// because the answer may come long after the click. The target profile and key are therefore fixed
// when the panel opens, and the checks read the stored configuration.
TEST_F(ActionEditorTest, APickedPathGoesToTheProfileAndKeyThePanelWasOpenedFor) {
    auto editor =
        make(CatalogPlainItem::openPath, Action::openPath("/home/ana/Documents/Notas.txt"), KeyControl::f5);
    editor.show();
    auto* path = editorOf<PathActionEditor>(editor);
    EXPECT_EQ(path->row()->mainText(), "Notas.txt");
    // The profile selected at the moment of the click is the one the pick belongs to, so this has
    // to come before the click on the row.
    store->selectedProfileID.set(editorID);
    QTest::mouseClick(path->row(), Qt::LeftButton);
    ASSERT_EQ(panels.opened.size(), 1u);
    EXPECT_EQ(panels.opened[0].request.prompt, "Escolher");
    EXPECT_EQ(panels.opened[0].request.message, "Escolha a pasta ou o arquivo que a tecla vai abrir");
    EXPECT_EQ(panels.opened[0].request.startFolder, std::filesystem::path("/home/ana/Documents"));

    // The user selects another profile while the panel is open; the answer still goes to the first.
    store->selectedProfileID.set(globalID);
    // The scripted panel does nothing until its answer is called, which leaves the test free to
    // change the selection or the profiles while the panel counts as open.
    panels.opened[0].answer(std::filesystem::path("/srv/Projeto"));
    EXPECT_EQ(configuration().profile(editorID)->keys.at(KeyControl::f5), Action::openPath("/srv/Projeto"));
    EXPECT_FALSE(configuration().globalProfile().keys.contains(KeyControl::f5));

    // A cancelled panel changes nothing, and a panel whose profile went away takes nothing.
    const Configuration before = configuration();
    QTest::mouseClick(path->row(), Qt::LeftButton);
    // No path stands for a cancelled panel. Comparing the whole configuration also rules out a
    // change to some other key or profile.
    panels.opened[1].answer(std::nullopt);
    EXPECT_EQ(configuration(), before);
    store->selectedProfileID.set(editorID);
    QTest::mouseClick(path->row(), Qt::LeftButton);
    // The profile disappears between the third panel's opening and its answer. The function
    // returns an edited copy of the current configuration, which the store then takes over.
    store->apply([&](const Configuration& current) {
        Configuration without = current;
        std::erase_if(without.profiles, [&](const Profile& profile) { return profile.id == editorID; });
        return without;
    });
    // Taken after the removal, since that is itself a change. The late answer must neither bring
    // the profile back nor land in one that still exists.
    const Configuration removed = configuration();
    panels.opened[2].answer(std::filesystem::path("/srv/Outro"));
    EXPECT_EQ(configuration(), removed);
}

TEST_F(ActionEditorTest, ThePathRowShowsTheNameOverItsFolderAndStartsThePanelBesideIt) {
    testing::ScriptedFilePanels own;
    // The pick handed back by the factory does nothing, as this test looks at the row's texts and
    // at the panel request alone. Without a path the request names no start folder.
    PathActionEditor none(std::nullopt, services, own,
                          [] { return PathActionEditor::PathPick([](auto&) {}); });
    EXPECT_EQ(none.row()->mainText(), "Escolher pasta ou arquivo…");
    EXPECT_EQ(none.row()->detailText(), std::nullopt);
    QTest::mouseClick(none.row(), Qt::LeftButton);
    EXPECT_EQ(own.opened.at(0).request.startFolder, std::nullopt);

    // The root has no last component to serve as a name, so the path itself appears both as the
    // name and as the folder.
    PathActionEditor root("/", services, own, [] { return PathActionEditor::PathPick([](auto&) {}); });
    EXPECT_EQ(root.row()->mainText(), "/");
    EXPECT_EQ(root.row()->detailText(), "/");

    const std::filesystem::path home = "/home/ana";
    // A leading ~ is replaced by the given home, so "~/Documents/a.txt" starts the panel in
    // /home/ana/Documents. The trailing slash in the next case must be dropped before the parent
    // is taken: the parent path of "/srv/Projeto/" would otherwise be "/srv/Projeto" and not
    // "/srv".
    EXPECT_EQ(PathActionEditor::startFolder("~/Documents/a.txt", home),
              std::filesystem::path("/home/ana/Documents"));
    EXPECT_EQ(PathActionEditor::startFolder("/srv/Projeto/", home), std::filesystem::path("/srv"));
    EXPECT_EQ(PathActionEditor::startFolder(std::nullopt, home), std::nullopt);

    // An empty detail and an absent one both read as no detail but are laid out differently: the
    // empty one keeps a top margin of 3, the absent one has 0. Treating them as the same would
    // shift the name in the row.
    EditorValueRow emptyDetail(QStringLiteral("x"), QStringLiteral("Nome"), QString(), nullptr);
    EditorValueRow noDetail(QStringLiteral("x"), QStringLiteral("Nome"), std::nullopt, nullptr);
    EXPECT_EQ(emptyDetail.detailText(), std::nullopt);
    EXPECT_EQ(emptyDetail.layout()->contentsMargins().top(), 3) << "an empty detail keeps its padding";
    EXPECT_EQ(noDetail.layout()->contentsMargins().top(), 0);
    EXPECT_GE(noDetail.sizeHint().height(), 34);
}

// Loading is queued on mainLoop and happens when the test runs it, so the open but still empty
// list can be observed before the apps arrive.
TEST_F(ActionEditorTest, TheAppListOpensAtOnceFillsInAsAppsLoadAndClosesBeforeTheChoice) {
    services.apps = {{"org.example.Mail", "Mail"}, {"org.example.Notes", "Notas"}};
    auto editor = make(CatalogPlainItem::openApp, Action::openApp({"org.example.Notes", "Notas"}));
    auto* apps = editorOf<AppActionEditor>(editor);
    editor.show();
    EXPECT_EQ(apps->row()->mainText(), "Notas");
    QTest::mouseClick(apps->row(), Qt::LeftButton);
    EXPECT_TRUE(apps->isPicking()) << "the list opens before the apps have loaded";
    ASSERT_NE(apps->picker(), nullptr);
    EXPECT_TRUE(apps->picker()->list()->shown().empty());
    mainLoop.runUntilIdle();
    ASSERT_EQ(apps->picker()->list()->shown().size(), 2u);
    EXPECT_EQ(services.appLoads, 1);

    // The search ignores case, so "mail" leaves the Mail entry, and Return chooses the first row
    // shown.
    QTest::keyClicks(apps->picker()->list()->search()->editor(), "mail");
    QTest::keyClick(apps->picker()->list()->search()->editor(), Qt::Key_Return);
    // Pending events are run before the outcome is read, as the choice is handed over after the
    // list has closed.
    settle();
    EXPECT_FALSE(apps->isPicking());
    EXPECT_EQ(applied, std::vector{Action::openApp({"org.example.Mail", "Mail"})});

    // Each opening starts from an empty search; closing without a choice chooses nothing.
    QTest::mouseClick(apps->row(), Qt::LeftButton);
    EXPECT_EQ(apps->picker()->list()->search()->editor()->text(), "");
    EXPECT_EQ(services.appLoads, 1) << "the apps are loaded once";
    QTest::keyClick(apps->picker()->list()->search()->editor(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(apps->isPicking());
    // Still the one choice from before: Escape closed the list without adding another.
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(ActionEditorTest, TheAppPickerSearchesNamesMarksTheChoiceAndNotesApps) {
    const std::vector<AppReference> apps = {{"org.example.Calendar", "Calendário"},
                                            {"org.example.Music", "Música"},
                                            {"org.example.Mail", "Mail de uma caixa com um nome bem longo"}};
    std::vector<AppReference> picked;
    // The function after services gives an app its note, or nothing for no note; here one app has
    // it. The bundle identifier after it names the current choice.
    AppPickerView picker(
        QStringLiteral("Novo perfil"), apps, services,
        [](const AppReference& app) {
            return app.bundleID == "org.example.Mail" ? std::optional<std::string>("Já tem perfil")
                                                      : std::nullopt;
        },
        "org.example.Music", [&](const AppReference& app) { picked.push_back(app); });
    // At this width the long name and the note cannot both fit in a row, which forces the picker
    // to decide which one shrinks.
    picker.resize(300, 380);
    picker.show();
    settle();
    // Finds a label by its exact full text, or gives null. A label too narrow for its text can
    // still be found this way, because text() does not depend on the width.
    const auto label = [&](const QString& text) {
        const auto labels = picker.findChildren<QLabel*>();
        const auto found = std::ranges::find(labels, text, &QLabel::text);
        return found == labels.end() ? nullptr : *found;
    };
    ASSERT_NE(label("Já tem perfil"), nullptr);
    EXPECT_GE(label("Já tem perfil")->width(), label("Já tem perfil")->sizeHint().width())
        << "the note keeps its whole width";
    EXPECT_LT(label(qText(apps[2].name))->width(), label(qText(apps[2].name))->sizeHint().width())
        << "the long name gives way";
    // The spaces in front are ignored and case does not matter, so "  M" finds "Música" and "Mail
    // de…" but not "Calendário". The numbers shown are indexes into the list passed in, in its
    // order.
    QTest::keyClicks(picker.list()->search()->editor(), "  M");
    EXPECT_EQ(picker.list()->shown(), (std::vector<std::size_t>{1, 2}));
    QTest::keyClick(picker.list()->search()->editor(), Qt::Key_Return);
    EXPECT_EQ(picked, std::vector{apps[1]}) << "Return picks the first in the list's order";
    // The search also ignores accents: "calendario" finds "Calendário".
    picker.list()->search()->editor()->setText("calendario");
    EXPECT_EQ(picker.list()->shown(), std::vector<std::size_t>{0});
    picker.list()->search()->editor()->setText("org.example");
    EXPECT_EQ(picker.list()->emptyText(), "Nada com “org.example”") << "bundle identifiers are not searched";

    // The note function may be null, meaning that no app has a note. With nothing typed, an empty
    // list shows a general line instead of one quoting the query.
    AppPickerView empty(QStringLiteral("Abrir qual app?"), {}, services, nullptr, std::nullopt,
                        [](const AppReference&) {});
    empty.show();
    EXPECT_EQ(empty.list()->emptyText(), "Nada por aqui");
}

// The shown list counts every match, while builtRowCount() counts row widgets. The limit of 100 is
// loose on purpose of not depending on the exact row height; building all 500 rows at once would
// exceed it.
TEST_F(ActionEditorTest, ALongAppListMakesItsRowsAsTheyScrollIntoView) {
    std::vector<AppReference> apps;
    for (int index = 0; index < 500; ++index) {
        apps.push_back({"org.example.App" + std::to_string(index), "App " + std::to_string(index)});
    }
    AppPickerView picker(QStringLiteral("Apps"), apps, services, nullptr, std::nullopt,
                         [](const AppReference&) {});
    picker.show();
    settle();
    EXPECT_EQ(picker.list()->shown().size(), 500u);
    EXPECT_LT(picker.list()->builtRowCount(), 100u);
}

// The dialog keeps what it was last left showing in Qt's settings, which the test holds apart from
// the user's own.
TEST_F(ActionEditorTest, TheFileDialogPicksAFolderOrAFileAndHoldsOnlyItsWindow) {
    // Comes before the window and the dialog so that it is in place when the dialog reads its
    // settings and is destroyed after them.
    const testing::PrivateQtSettings qtSettings;
    testing::TemporaryFolder folder;
    const std::filesystem::path inner = folder.path() / "Projeto";
    std::filesystem::create_directory(inner);
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before a dialog lists the folder.
    std::ofstream(folder.path() / "notas.txt") << "x";

    QWidget window;
    window.show();
    DialogFilePanels panels;
    std::vector<std::optional<std::filesystem::path>> answers;
    // Runs one panel from opening to deletion and records its answer. openItem() returns while the
    // dialog is still open, so the dialog can be found below the window and driven from here.
    const auto pick = [&](const std::optional<std::filesystem::path>& select, bool accept) {
        panels.openItem(&window, {.prompt = "Escolher", .message = "Escolha", .startFolder = folder.path()},
                        [&](std::optional<std::filesystem::path> chosen) { answers.push_back(chosen); });
        auto* dialog = window.findChild<QFileDialog*>();
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        // A native dialog would be drawn by the platform, and selecting a file or accepting
        // through the Qt widget could not stand in for the user.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(std::filesystem::path(dialog->directory().absolutePath().toStdString()), folder.path());
        if (select) {
            dialog->selectFile(QString::fromStdString(select->string()));
        }
        // accept() is protected in QFileDialog but public in QDialog. Calling it through the base
        // pointer compiles and, being virtual, still runs the file dialog's own version.
        QDialog* asked = dialog;
        accept ? asked->accept() : asked->reject();
        // The dialog deletes itself once closed; a later panel must not find this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.findChild<QFileDialog*>(), nullptr);
    };
    pick(inner, true);
    pick(folder.path() / "notas.txt", true);
    pick(inner, false);
    EXPECT_EQ(answers, (std::vector<std::optional<std::filesystem::path>>{inner, folder.path() / "notas.txt",
                                                                          std::nullopt}));
    EXPECT_TRUE(std::filesystem::exists(qtSettings.qtProjectFile())) << "the dialog's state went elsewhere";
}

// Qt's dialog sizes its places' sidebar on its own, or as it was last left, and cuts the names to
// fit ("Com…" for "Computer"; Qt's own width only just holds it): each one shows whole. The dialog
// starts from settings of the test's own, its sidebar left narrow.
TEST_F(ActionEditorTest, TheFileDialogShowsEveryPlaceByItsWholeName) {
    const testing::PrivateQtSettings qtSettings;
    // Opened after the private settings are in place, so the values below go there and not into
    // the user's own file.
    QSettings saved(QSettings::UserScope, QStringLiteral("QtProject"));
    saved.setValue(QStringLiteral("FileDialog/shortcuts"),
                   QStringList{QStringLiteral("file:"), QUrl::fromLocalFile(QDir::homePath()).toString()});
    saved.setValue(QStringLiteral("FileDialog/sidebarWidth"), 60);
    // Written out before the dialog is created, because it reads the saved places and the sidebar
    // width as it is set up.
    saved.sync();
    QWidget window;
    window.show();
    DialogFilePanels panels;
    panels.openItem(&window, {.prompt = "Escolher", .message = "Escolha", .startFolder = std::nullopt},
                    [](auto) {});
    auto* dialog = window.findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    // The sidebar's width is final once the dialog has been laid out and shown; measured earlier,
    // the comparison below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(places, nullptr);
    // With no places at all the loop would pass without having checked a name.
    ASSERT_GT(places->model()->rowCount(), 0);
    for (int row = 0; row < places->model()->rowCount(); ++row) {
        const QModelIndex place = places->model()->index(row, 0);
        // A name is whole when the viewport reaches the item's left edge plus its full wanted
        // width. An item starting at 4 and wanting 90, for example, needs a viewport at least 94
        // wide.
        EXPECT_GE(places->viewport()->width(),
                  places->visualRect(place).left() + places->sizeHintForIndex(place).width())
            << place.data().toString().toStdString();
    }
    // Closed and deleted here, while the settings are still the private ones, since Qt's file
    // dialog saves its state when it is destroyed.
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace kestrune
