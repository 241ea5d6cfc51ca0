/*
 * Builds the side panel, its overview and knob pages, and the whole keyboard area over one shared
 * store, then checks what they show and what they write back. A test changes the store through
 * `edit`, `select` or a property, and the widgets follow; a click goes the other way, from a
 * button into the store. Several changes leave work on the main loop or widgets waiting to be
 * deleted, so tests call `settle` before they read what follows or leave. Widget pointers are
 * fetched again after a change, because a panel may have replaced its content by then.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Editing/FunctionOrigin.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/KeyColors/KeyColorNames.hpp"
#include "VeskUI/Keyboard/Views/ActionPicker.hpp"
#include "VeskUI/Keyboard/Views/ChangedKeys.hpp"
#include "VeskUI/Keyboard/Views/ConfiguredOverview.hpp"
#include "VeskUI/Keyboard/Views/FunctionOriginButtons.hpp"
#include "VeskUI/Keyboard/Views/KeyPanel.hpp"
#include "VeskUI/Keyboard/Views/KeyPanelPieces.hpp"
#include "VeskUI/Keyboard/Views/KeyboardIllustration.hpp"
#include "VeskUI/Keyboard/Views/KeyboardStage.hpp"
#include "VeskUI/Knob/Views/KnobPanel.hpp"
#include "VeskUI/Knob/Views/KnobRotationEditor.hpp"
#include "VeskUI/Store/UIStrings.hpp"
#include "VeskUI/Window/ConfigPanel.hpp"
#include "VeskUI/Window/KeyboardArea.hpp"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace kestrune {
namespace {

// Keeps animations instant, so a widget can be checked right after a change without waiting for a
// movement to end. A fixture derived from this one that overrides `SetUp` or `TearDown` has to
// call these too.
class KeyboardAreaTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        // The switch is static and outlives the test, which is why `TearDown` turns it back.
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // The change gets the current configuration and returns a new one, so nested edits such as
    // clearing two profiles reach the store as a single step.
    void edit(const std::function<Configuration(const Configuration&)>& change) { store->apply(change); }
    void select(std::optional<ControlID> control) { store->selectedControl.set(control); }
    // Work the store or a view left on the main loop, such as a widget deleted later.
    void settle() {
        // The loop runs first because its work may schedule widgets for deletion. Deferred
        // deletions are then asked for by type, since no Qt event loop is running here to carry
        // them out.
        mainLoop.runUntilIdle();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Keeps the rows' order, so comparing with a list checks the sorting as well as which controls
    // are listed.
    static std::vector<std::string> rowIDs(const ConfiguredOverview& overview) {
        std::vector<std::string> ids;
        for (const ChangedKeyRow* row : overview.rows()) {
            ids.emplace_back(row->control().id());
        }
        return ids;
    }
    // Null when no row has the id. Most callers dereference the result at once, so ask only for
    // rows the test has shown or expects to be listed.
    static const ChangedKeyRow* row(const ConfiguredOverview& overview, std::string_view id) {
        for (const ChangedKeyRow* row : overview.rows()) {
            if (row->control().id() == id) {
                return row;
            }
        }
        return nullptr;
    }

    // The second argument answers yes to whatever the model asks, and does it within the call, so
    // no test has to wait for a reply. `services` belongs to the base fixture and is therefore
    // built before the model.
    MainModel model{services, [](std::string, std::function<void(bool)> answer) { answer(true); }};
};

// The content id is the profile's id, a dash and the control's id, or "none" without a selection.
// F1 in this profile gives an id ending in "-f1". Since both parts are in it, changing either the
// profile or the control makes a different id.
TEST(SidePanelChoice, TheSelectionChoosesTheContentAndNamesIt) {
    const Uuid profile = *Uuid::fromString("0A0B0C0D-0000-4000-8000-000000000001");
    struct Case {
        std::optional<ControlID> selection;
        SidePanelChoice::Content content;
        std::optional<KeyControl> key;
        std::string contentID;
    };
    // The knob press is a `KeyControl` like F1, yet it has a content of its own and leaves `key`
    // empty. Only the ordinary keys fill `key`, and the last rows check that this holds for more
    // than the function keys.
    const Case cases[] = {
        {std::nullopt, SidePanelChoice::Content::overview, std::nullopt,
         "0A0B0C0D-0000-4000-8000-000000000001-none"},
        {ControlID::knobRotation(), SidePanelChoice::Content::knobRotate, std::nullopt,
         "0A0B0C0D-0000-4000-8000-000000000001-knobRotation"},
        {ControlID::key(KeyControl::knobPress), SidePanelChoice::Content::knobPress, std::nullopt,
         "0A0B0C0D-0000-4000-8000-000000000001-knobPress"},
        {ControlID::key(KeyControl::f1), SidePanelChoice::Content::key, KeyControl::f1,
         "0A0B0C0D-0000-4000-8000-000000000001-f1"},
        {ControlID::key(KeyControl::forwardDelete), SidePanelChoice::Content::key, KeyControl::forwardDelete,
         "0A0B0C0D-0000-4000-8000-000000000001-forwardDelete"},
        {ControlID::key(KeyControl::end), SidePanelChoice::Content::key, KeyControl::end,
         "0A0B0C0D-0000-4000-8000-000000000001-end"},
    };
    for (const Case& c : cases) {
        const SidePanelChoice choice = SidePanelChoice::of(profile, c.selection);
        // The id is printed on failure to tell which case broke; the comparison of the ids
        // themselves shows it anyway.
        EXPECT_EQ(choice.content, c.content) << c.contentID;
        EXPECT_EQ(choice.key, c.key) << c.contentID;
        EXPECT_EQ(choice.contentID, c.contentID);
    }
}

TEST_F(KeyboardAreaTest, TheSidePanelKeepsItsContentForTheSameChoiceAndBuildsItAnewForAnother) {
    // Nothing is selected yet, so the panel starts on the overview.
    ConfigPanel panel(*store, model, {});
    EXPECT_NE(qobject_cast<ConfiguredOverview*>(panel.content()), nullptr);
    EXPECT_EQ(panel.accessibleName(), qTranslated("Configuração"));

    select(ControlID::knobRotation());
    // The pointer is kept to compare identities later: the same address after a change means the
    // content was kept and not built again.
    auto* rotate = qobject_cast<KnobPanel*>(panel.content());
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(rotate->page(), KnobPanel::Page::rotate);
    // The same choice again, and an edit that leaves it: the content and what it holds stay.
    select(ControlID::knobRotation());
    store->frontmostApp.set(editorApp);
    EXPECT_EQ(panel.content(), rotate);

    select(ControlID::key(KeyControl::knobPress));
    // From the rotation to the press the content changes even though both are knob panels, because
    // the two selections have different content ids.
    auto* press = qobject_cast<KnobPanel*>(panel.content());
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->page(), KnobPanel::Page::press);

    // Another profile with the same selection: a fresh panel for it.
    store->selectedProfileID.set(editorID);
    // Only the address of the old panel is compared. After the profile changes, `press` must not
    // be dereferenced, as its widget may be on its way out.
    EXPECT_NE(panel.content(), press);
    EXPECT_EQ(panel.choice().contentID, editorID.text() + "-knobPress");

    // Any other key shows the key's panel.
    select(ControlID::key(KeyControl::f5));
    auto* key = qobject_cast<KeyPanel*>(panel.content());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key(), KeyControl::f5);
    select(ControlID::key(KeyControl::pageDown));
    EXPECT_EQ(qobject_cast<KeyPanel*>(panel.content())->key(), KeyControl::pageDown);
    settle();
}

TEST_F(KeyboardAreaTest, TheSidePanelSetsTheEditedProfilesFontDesignForAllOfItsContent) {
    // Only the editor's profile gets the style, while the panel opens on the global one. The first
    // check therefore proves that a style on a profile that is not being edited has no effect.
    edit([&](const Configuration& current) {
        return settingProfileStyle(
            current, ProfileStyle{.accent = std::nullopt, .typeDesign = ProfileTypeDesign::monospaced},
            editorID);
    });
    ConfigPanel panel(*store, model, {});
    EXPECT_EQ(typeDesignOf(panel.content()), ProfileTypeDesign::standard);
    store->selectedProfileID.set(editorID);
    auto* overview = qobject_cast<ConfiguredOverview*>(panel.content());
    ASSERT_NE(overview, nullptr);
    // The heading is asked, and not the panel itself, to show that the design reaches the widgets
    // inside the content.
    EXPECT_EQ(typeDesignOf(overview->heading()), ProfileTypeDesign::monospaced);
    // Back on a profile without a style, nothing of the other profile's design is left.
    store->selectedProfileID.set(globalID);
    EXPECT_EQ(typeDesignOf(panel.content()), ProfileTypeDesign::standard);
    settle();
}

TEST_F(KeyboardAreaTest, TheOverviewListsOwnAndInheritedChangesAndOffersToUndoOnlyItsOwn) {
    // F3 gets a colour and no action, which makes a row that is listed without anything in its
    // function to undo.
    edit([&](const Configuration& current) {
        return settingKeyColor(current, KeyColor{255, 0, 0}, KeyControl::f3, editorID);
    });
    store->selectedProfileID.set(editorID);
    ConfiguredOverview overview(store->profiles(), store->modeState);
    EXPECT_EQ(qobject_cast<QLabel*>(overview.heading())->text(), qText(L10n::tr("No %@", "Editor")));
    // Keys come first, then the knob's rotation, then its press. F1 and F3 are the editor's; the
    // two knob rows are inherited from the global profile.
    EXPECT_EQ(rowIDs(overview), (std::vector<std::string>{"f1", "f3", "knobRotation", "knobPress"}));
    // F1 is the profile's own; F3 is listed for its colour only; the knob comes from all apps.
    EXPECT_NE(row(overview, "f1")->undoButton(), nullptr);
    EXPECT_EQ(row(overview, "f1")->globalTag(), nullptr);
    EXPECT_EQ(row(overview, "f3")->undoButton(), nullptr);
    EXPECT_EQ(row(overview, "knobRotation")->undoButton(), nullptr);
    ASSERT_NE(row(overview, "knobRotation")->globalTag(), nullptr);
    EXPECT_EQ(row(overview, "knobRotation")->globalTag()->toolTip(), qTranslated("vem de Todos os apps"));
    // Only the presence of the word is checked, because the label also carries the control's name
    // and function.
    EXPECT_NE(row(overview, "knobRotation")->selectButton()->accessibleName().indexOf(qTranslated("Todos")),
              -1);
    EXPECT_NE(overview.changesHeader()->undoAllButton(), nullptr);

    // The button belongs to the F1 row, which disappears once the change is undone, so everything
    // read from it is read before the click.
    PillButton* undoF1 = row(overview, "f1")->undoButton();
    EXPECT_EQ(undoF1->accessibleName(),
              qTranslated("Desfazer") + " F1, " + row(overview, "f1")->title()->text());
    EXPECT_EQ(undoF1->accessibleDescription(), qText(L10n::tr("Voltar %@ ao padrão", "F1")));
    undoF1->click();
    settle();
    // The key must be gone from the profile itself. A row missing from the list alone would not
    // prove that the configuration changed.
    EXPECT_FALSE(configuration().profile(editorID)->keys.contains(KeyControl::f1));
    EXPECT_EQ(rowIDs(overview), (std::vector<std::string>{"f3", "knobRotation", "knobPress"}));
    // Only inherited rows and a colour are left: nothing to undo at all.
    EXPECT_EQ(overview.changesHeader()->undoAllButton(), nullptr);
}

TEST_F(KeyboardAreaTest, ARowOpensItsControlsPanelInsideTheSwap) {
    ConfigPanel panel(*store, model, {});
    auto* overview = qobject_cast<ConfiguredOverview*>(panel.content());
    ASSERT_NE(overview, nullptr);
    std::optional<Theme::Movement> movement;
    // The motion is read inside the observer, while the selection is being changed, because it is
    // a property of that moment. If the selection never changed, `movement` would stay empty and
    // the check below would fail.
    Subscription watch = store->selectedControl.observe([&](const auto&) { movement = motionInForce(); });
    row(*overview, "knobPress")->selectButton()->click();
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::knobPress));
    EXPECT_EQ(movement, Theme::Movement(MainMotion::swap));
    settle();
    // Read from the panel again, since `overview` was replaced when the selection changed.
    auto* press = qobject_cast<KnobPanel*>(panel.content());
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->page(), KnobPanel::Page::press);
}

TEST_F(KeyboardAreaTest, UndoingAllAsksFirstThenClearsTheProfilesOwnChangesAndTheSelection) {
    QWidget window;
    // The window is the overview's parent and deletes it, hence the bare `new`.
    auto* overview = new ConfiguredOverview(store->profiles(), store->modeState, &window);
    window.show();
    // The selection is set so that the end of the test can show it being cleared; without it the
    // last check on `selectedControl` would hold from the start.
    select(ControlID::knobRotation());
    EXPECT_EQ(rowIDs(*overview), (std::vector<std::string>{"knobRotation", "knobPress"}));
    EXPECT_EQ(qobject_cast<QLabel*>(overview->heading())->text(), qTranslated("Em todos os apps"));

    // Cancelling leaves everything as it was.
    ChangedKeysHeader* header = overview->changesHeader();
    header->undoAllButton()->click();
    ASSERT_NE(header->confirmation(), nullptr);
    EXPECT_EQ(header->confirmation()->windowTitle(), qTranslated("Desfazer todas as alterações?"));
    // Taken while the question is open, so the comparison below isolates what the cancel button
    // does.
    const Configuration before = configuration();
    header->confirmation()->cancelButton()->click();
    EXPECT_EQ(header->confirmation(), nullptr);
    EXPECT_EQ(configuration(), before);

    // Cancelling took the first question away, so the button has to open another, and
    // `confirmation()` is read again for it.
    header->undoAllButton()->click();
    header->confirmation()->confirmButton()->click();
    settle();
    // Both of the profile's changes have to go, the rotation and the press, as they are kept in
    // different places: one in its own field, the other among the keys.
    EXPECT_FALSE(configuration().globalProfile().knobRotation.has_value());
    EXPECT_FALSE(configuration().globalProfile().keys.contains(KeyControl::knobPress));
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
    // Nothing is left: the line and its explanation, no header and no list.
    EXPECT_TRUE(overview->rows().empty());
    EXPECT_EQ(overview->changesHeader(), nullptr);
    ASSERT_NE(overview->emptyLine(), nullptr);
    EXPECT_NE(overview->emptyLine()->findChild<InfoButton*>(), nullptr);
}

TEST_F(KeyboardAreaTest, TheListTakesAsManyColumnsOfAtLeast300PointsAsTheWidthHolds) {
    ConfiguredOverview overview(store->profiles(), store->modeState);
    overview.show();
    // At 400 only one column of 300 fits, as two need 600. At 680 two fit and three would need
    // 900. At 1070 three fit and four would need 1200. The widths keep clear of those limits, so
    // the spacing between columns does not decide the result.
    for (const auto& [width, columns] : std::vector<std::pair<int, int>>{{400, 1}, {680, 2}, {1070, 3}}) {
        overview.resize(width, 300);
        EXPECT_EQ(overview.columnCount(), columns) << width;
    }
}

// A screen reader tells each row's "Desfazer" from the others, the knob's turn from its press.
TEST_F(KeyboardAreaTest, EachUndoButtonIsNamedByTheChangeItUndoes) {
    ConfiguredOverview overview(store->profiles(), store->modeState);
    // A set drops duplicates. If two buttons shared a name, the set would be smaller than the
    // number of buttons counted.
    std::set<QString> names;
    int undoable = 0;
    for (const ChangedKeyRow* each : overview.rows()) {
        if (const PillButton* undo = each->undoButton()) {
            ++undoable;
            names.insert(undo->accessibleName());
            EXPECT_TRUE(undo->accessibleName().endsWith(each->title()->text()))
                << undo->accessibleName().toStdString();
        }
    }
    // Without these two checks the test could pass with no undo button on either knob row, the
    // pair whose names are easiest to confuse.
    ASSERT_NE(row(overview, "knobRotation")->undoButton(), nullptr);
    ASSERT_NE(row(overview, "knobPress")->undoButton(), nullptr);
    EXPECT_EQ(static_cast<int>(names.size()), undoable);
}

// A title never runs under the row's "Desfazer": a long one (the knob press's, in Spanish) costs the
// list a column rather than its end, in every language and at the window's widths.
TEST_F(KeyboardAreaTest, EveryChangedKeyShowsItsWholeTitle) {
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        // Declared before the window so that it is destroyed after it: the widgets live and die in
        // the language they were built in.
        const L10n::LanguageScope scope(language, {});
        QWidget window;
        auto* overview = new ConfiguredOverview(store->profiles(), store->modeState, &window);
        window.show();
        ASSERT_FALSE(overview->rows().empty());
        // The row needs its undo button for this test to mean anything, since that button is what
        // the title competes with for room.
        ASSERT_NE(row(*overview, "knobPress")->undoButton(), nullptr);
        for (const int width : {680, 1000, 1300}) {
            window.resize(width, 400);
            // No layout of the window manages the overview, so it is resized by hand along with
            // its parent.
            overview->resize(width, 400);
            // Qt posts layout requests instead of handling them at once. Delivering them here
            // makes the titles take their final widths before they are measured.
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (const ChangedKeyRow* each : overview->rows()) {
                // A label's size hint is the room its full text asks for, so a narrower label
                // would cut the title.
                EXPECT_GE(each->title()->width(), each->title()->sizeHint().width())
                    << rawValue(language) << " at " << width << ": " << each->title()->text().toStdString();
            }
        }
    }
}

// Needs no store, so it does not use the fixture and loads the strings itself.
TEST(ChangedKeyRowLabel, ReadsTheKeyItsFunctionItsOriginAndItsColour) {
    UIStrings::bootstrap();
    const KeyColor red{255, 0, 0};
    const auto control = [](ControlOrigin origin, std::optional<KeyColor> color) {
        return ConfiguredControl{
            ControlID::key(KeyControl::f5), "F5", "Abrir Notas", "note", std::nullopt, origin, color};
    };
    EXPECT_EQ(changedKeyRowLabel(control(ControlOrigin::overridden, std::nullopt)), "F5, Abrir Notas");
    // The parts follow a fixed order, joined by commas: key, function, origin, colour. The first
    // case above has neither an inherited origin nor a colour, and both parts are left out without
    // a trailing comma.
    EXPECT_EQ(changedKeyRowLabel(control(ControlOrigin::inheritedFromGlobal, red)),
              "F5, Abrir Notas, " + L10n::tr("Todos") + ", " + L10n::tr("cor %@", KeyColorNames::name(red)));
}

TEST_F(KeyboardAreaTest, TheKnobPanelsPageSwitchSelectsTheOtherPageOnly) {
    select(ControlID::knobRotation());
    KnobPanel panel(store->profiles(), store->routines(), model, KnobPanel::Page::rotate, {});
    EXPECT_NE(qobject_cast<KnobRotationEditor*>(panel.pageContent()), nullptr);
    // A reference to a running count, so it can be read again after the click. Clicking the page
    // already shown must not set the selection again.
    int& selections = count(store->selectedControl);
    panel.pageSwitch()->segments()[0]->click();
    EXPECT_EQ(selections, 0);
    std::optional<Theme::Movement> movement;
    Subscription watch = store->selectedControl.observe([&](const auto&) { movement = motionInForce(); });
    // The first segment is the rotation and the second the press.
    panel.pageSwitch()->segments()[1]->click();
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::knobPress));
    EXPECT_EQ(movement, Theme::Movement(MainMotion::swap));
}

TEST_F(KeyboardAreaTest, TheKnobPanelsHeadingNamesTheModeItsPlaceAndTheLiveOverride) {
    // An app profile of its own for the editor's knob: in the editor the knob does something else.
    const KnobRotation fixedZoom =
        KnobRotation::fixed(KnobMode{ids.next(), KnobFunction::of(KnobFunctionKind::zoom), 1, true});
    edit([&](const Configuration& current) { return settingKnobRotation(current, fixedZoom, editorID); });
    // The fixture's global profile has a rotation with several modes; this line depends on that,
    // as it dereferences the optional without asking.
    const KnobRotation cycle = *configuration().globalProfile().knobRotation;
    const std::vector<KnobMode> modes(cycle.modes().begin(), cycle.modes().end());
    // The current mode is kept per owner, under the profile's id. Choosing the third mode for the
    // global profile says nothing about the editor's fixed mode.
    store->modeState.modify([&](KnobModeState& state) { state.currentModeByOwner[globalID] = modes[2].id; });
    // The editor comes to the front while the global profile stays the edited one. That difference
    // is what brings up the note and makes the two chips below disagree.
    store->frontmostApp.set(editorApp);

    KnobPanel rotate(store->profiles(), store->routines(), model, KnobPanel::Page::rotate, {});
    const QString third = qText(modes[2].function.title());
    // Index 2 is the third of the cycle's five modes, hence "3 de 5". The spaces are no-break
    // ones, and a plain space in the expected text would fail the comparison.
    EXPECT_EQ(rotate.identity()->textBlock()->accessibleName(),
              qTranslated("Knob") + ", " + third + qText("\u00A0· 3\u00A0de\u00A05"));
    ASSERT_NE(rotate.identity()->note(), nullptr);
    EXPECT_EQ(rotate.identity()->note()->accessibleName(),
              qText(L10n::tr("No %@ esta tecla faz outra coisa", "Editor")));
    // The rotate page's chip follows the edited profile; the press page's the app in front.
    EXPECT_EQ(rotate.modeChip()->cue()->name, modes[2].function.title());
    KnobPanel press(store->profiles(), store->routines(), model, KnobPanel::Page::press, {});
    EXPECT_EQ(press.modeChip()->cue()->name, fixedZoom.modes()[0].function.title());
    EXPECT_EQ(press.identity()->textBlock()->accessibleName(),
              qTranslated("Knob") + ", " +
                  qText(KeyPresentation(KeyControl::knobPress, store->profiles().bindings(),
                                        store->selectedProfile(), {})
                            .actionTitle()));

    // Without any rotation the knob is the keyboard's own.
    edit([&](const Configuration& current) {
        // The inner call clears the editor's rotation and the outer one the global rotation, so
        // neither profile used here gives the knob one. `rotate` was built before this edit and
        // has to follow it in place.
        return settingKnobRotation(settingKnobRotation(current, std::nullopt, editorID), std::nullopt,
                                   globalID);
    });
    settle();
    EXPECT_EQ(rotate.identity()->textBlock()->accessibleName(),
              qTranslated("Knob") + ", " + qTranslated("Knob original"));
}

TEST_F(KeyboardAreaTest, ThePressPageWarnsOfAnActionThatCannotRunAboveItsPicker) {
    // The shortcuts are loaded through the main loop, which is run until idle so that the panel
    // starts with the list known.
    model.reloadShortcuts();
    mainLoop.runUntilIdle();
    select(ControlID::key(KeyControl::knobPress));
    KnobPanel press(store->profiles(), store->routines(), model, KnobPanel::Page::press, {});
    EXPECT_NE(qobject_cast<ActionPicker*>(press.pageContent()), nullptr);
    EXPECT_EQ(press.problemNotice(), nullptr);
    edit([&](const Configuration& current) {
        // No shortcut of this name is among those loaded, so the action cannot run. The notice is
        // expected right after the edit, without `settle`.
        return settingAction(current, Action::runShortcut("Nowhere"), KeyControl::knobPress, globalID);
    });
    ASSERT_NE(press.problemNotice(), nullptr);
    edit([&](const Configuration& current) {
        return settingAction(current, Action::knobNextMode(), KeyControl::knobPress, globalID);
    });
    EXPECT_EQ(press.problemNotice(), nullptr);
}

TEST_F(KeyboardAreaTest, TheKnobPanelOffersUndoOnlyWhileTheStoreCanUndoTheLastMove) {
    store->selectedProfileID.set(editorID);
    store->frontmostApp.set(browserApp);
    select(ControlID::knobRotation());
    KnobPanel panel(store->profiles(), store->routines(), model, KnobPanel::Page::rotate, {});
    // The editor's profile has no rotation of its own, so the panel offers to customise the
    // inherited one. Nothing has been moved yet, which is why there is no undo button beside it.
    ASSERT_NE(panel.originButtons()->customizeButton(), nullptr);
    EXPECT_EQ(panel.originButtons()->undoButton(), nullptr);
    panel.originButtons()->customizeButton()->click();
    settle();
    // The store is asked first: if it had recorded no move, a missing button below would point at
    // the wrong place.
    ASSERT_TRUE(store->profiles().canUndoFunctionOrigin());
    ASSERT_NE(panel.originButtons()->undoButton(), nullptr);
    panel.originButtons()->undoButton()->click();
    settle();
    EXPECT_EQ(panel.originButtons()->undoButton(), nullptr);
}

// Shows whole keyboard areas, for what depends on size, on position or on the switch between the
// two views.
class KeyboardAreaViewTest : public KeyboardAreaTest {
protected:
    // The area is resized before it is shown. `services.lightsSupported` has to be set before this
    // call by a test that wants the lights view, as the first area built without it has no switch.
    std::unique_ptr<KeyboardArea> makeArea(QSize size = {1120, 780}) {
        auto area = std::make_unique<KeyboardArea>(*store, model, KeyboardHosts{});
        area->resize(size);
        area->show();
        return area;
    }
    // A point 4 pixels from the left edge and 4 above the panel, in the area's coordinates. It is
    // taken from the window layout, so it follows the panel when the sizes change.
    static QPoint emptySpot(const KeyboardArea& area) {
        const Rect panel = area.windowLayout().panelFrame;
        return QPoint(4, static_cast<int>(panel.y) - 4);
    }
};

TEST_F(KeyboardAreaViewTest, AClickOnEmptySpaceClearsTheSelectionOfTheViewShown) {
    services.lightsSupported = true;
    auto area = makeArea();
    select(ControlID::key(KeyControl::f5));
    // A click on the drawing between its keys is not empty space.
    const KeyboardIllustration* drawing = area->stage()->illustration();
    // Six pixels inside the drawing's top left corner, where there is no key, translated from the
    // drawing's coordinates to the area's.
    const QPoint onCase =
        drawing->mapTo(area.get(), drawing->drawingRect().topLeft().toPoint() + QPoint(6, 6));
    QTest::mouseClick(area.get(), Qt::LeftButton, {}, onCase);
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f5));

    std::optional<Theme::Movement> movement;
    Subscription watch = store->selectedControl.observe([&](const auto&) { movement = motionInForce(); });
    // QTest hands the click to the widget it is given and does not look for a child under the
    // point, so the area has to tell empty space from the drawing by the position alone.
    QTest::mouseClick(area.get(), Qt::LeftButton, {}, emptySpot(*area));
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
    EXPECT_EQ(movement, Theme::Movement(MainMotion::swap));
    settle();
    EXPECT_NE(qobject_cast<ConfiguredOverview*>(qobject_cast<ConfigPanel*>(area->panel())->content()),
              nullptr);

    // In the lights view the picked keys go and the selected control stays.
    select(ControlID::key(KeyControl::f2));
    store->keyboardView.set(KeyboardView::lights);
    // One function key and one passive key, so clearing has to reach both sorts.
    store->lightSelection.set(LightKeySelection{{"f1", "r1-0"}});
    settle();
    // The lights view has a different panel, so the cast gives null.
    EXPECT_EQ(qobject_cast<ConfigPanel*>(area->panel()), nullptr);
    QTest::mouseClick(area.get(), Qt::LeftButton, {}, emptySpot(*area));
    EXPECT_TRUE(store->lightSelection.value().ids.empty());
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f2));
    // A click on the panel is the panel's.
    store->keyboardView.set(KeyboardView::functions);
    settle();
    // Qt passes a mouse event that a child ignores on to its parent. If the panel let this one
    // through, the area could take it for a click on empty space and clear F2.
    QTest::mouseClick(area->panel(), Qt::LeftButton, {},
                      QPoint(area->panel()->width() - 5, area->panel()->height() - 5));
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f2));
}

TEST_F(KeyboardAreaViewTest, TheSwitchOffersTheLightsOnlyOnAKeyboardThatHasThem) {
    auto without = makeArea();
    // The switch widget exists on every keyboard here; only the control inside it is absent
    // without lights.
    EXPECT_EQ(without->viewSwitch()->control(), nullptr);
    EXPECT_NE(qobject_cast<ConfigPanel*>(without->panel()), nullptr);

    services.lightsSupported = true;
    auto with = makeArea();
    SegmentedControl* control = with->viewSwitch()->control();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(with->viewSwitch()->accessibleName(), qTranslated("O que mostrar no teclado"));
    ASSERT_EQ(control->segments().size(), 2u);
    control->segments()[1]->click();
    EXPECT_EQ(store->keyboardView.value(), KeyboardView::lights);
    EXPECT_EQ(control->selection(), "lights");
    settle();
    EXPECT_EQ(qobject_cast<ConfigPanel*>(with->panel()), nullptr);
}

TEST_F(KeyboardAreaViewTest, AResizeShowsTheDrawingScaledUntilTheSizeRestsThenDrawsItAnew) {
    auto area = makeArea({1120, 780});
    const double unit = area->windowLayout().metrics.unit;
    // The drawing is 0.9 of a unit wider than the layout, so its width tells at which unit it was
    // drawn.
    EXPECT_EQ(area->stage()->illustration()->drawingRect().width(),
              unit * (KeyboardLayout::r38().width() + 0.9));

    area->resize(1300, 900);
    // Two sizes in a row, as when a window edge is dragged. No time passes between them on the
    // test's clock.
    area->resize(1400, 940);
    EXPECT_TRUE(area->isDrawingScaled());
    // Stops one millisecond short of the rest, then adds the last one, which pins the moment of
    // redrawing exactly.
    mainLoop.advance(KeyboardArea::resizeRest - std::chrono::milliseconds(1));
    EXPECT_TRUE(area->isDrawingScaled());
    mainLoop.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(area->isDrawingScaled());
    const double larger = area->windowLayout().metrics.unit;
    EXPECT_GT(larger, unit);
    EXPECT_EQ(area->stage()->illustration()->drawingRect().width(),
              larger * (KeyboardLayout::r38().width() + 0.9));
    // The drawing lands where the window layout puts it.
    const QRectF drawing = area->stage()->illustration()->drawingRect().translated(
        area->stage()->illustration()->mapTo(area.get(), QPoint(0, 0)));
    // `mapTo` works in whole pixels while the layout uses fractions, hence the tolerance of one.
    EXPECT_NEAR(drawing.y(), area->windowLayout().keyboardFrame.y, 1);
    EXPECT_NEAR(drawing.x(), area->windowLayout().keyboardFrame.x, 1);
}

} // namespace
} // namespace kestrune
