/*
 * Tests the state of the action picker as a plain value made of the category, the open editor, the
 * search text and whether a long section is unfolded. Opening derives it from the action in force,
 * and selecting a tab derives it again for another category. Choosing an item either returns an
 * action to write or opens an editor and returns nothing. Applying an editor's action passes it
 * through and leaves the state alone. Many checks compare the whole state, so an unexpected change
 * in another field also fails.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionPickerState.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// The searches below use Portuguese words, so they depend on the language scope held by this
// fixture.
class ActionPickerStateTest : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(ActionPickerStateTest, ThePickerOpensOnTheCategoryAndEditorOfTheActionInForce) {
    struct Case {
        Action inForce;
        ActionCategory category;
        std::optional<CatalogItem> editor;
        bool isExpanded;
    };
    // Actions with details to fill in, such as an app or a key combination, open with their
    // editor, even when the combination is still empty. Actions that are complete as a tile open
    // without one. The left half lies among the first seven window entries and stays folded; the
    // bottom right lies beyond them, so its section unfolds to show it.
    const std::vector<Case> cases = {
        {Action::builtin(BuiltinAction::mute), ActionCategory::media, std::nullopt, false},
        {Action::openApp({"org.example.Notes", "Notas"}), ActionCategory::open, CatalogPlainItem::openApp,
         false},
        {Action::original(), ActionCategory::basic, std::nullopt, false},
        {Action::shortcut(KeyCombo{}), ActionCategory::shortcut, CatalogPlainItem::shortcut, false},
        // A long section opens folded only on one of its first seven entries.
        {Action::window(WindowCommand::leftHalf), ActionCategory::window, std::nullopt, false},
        {Action::window(WindowCommand::bottomRight), ActionCategory::window, std::nullopt, true},
        {Action::system(SystemCommand::emojiPalette), ActionCategory::system, std::nullopt, false},
        {Action::system(SystemCommand::emptyTrash), ActionCategory::system, std::nullopt, true},
        {Action::whileHeld(HoldEffect::keyGuide()), ActionCategory::hold, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const ActionPickerState state = ActionPickerState::opening(c.inForce);
        // Adds the catalog identifier to failure output, since the checks in this loop would
        // otherwise look alike for each case.
        SCOPED_TRACE(CatalogItem::of(c.inForce).id());
        EXPECT_EQ(state.category, c.category);
        EXPECT_EQ(state.editor, c.editor);
        EXPECT_EQ(state.isExpanded, c.isExpanded);
        EXPECT_EQ(state.query, "");
    }
}

TEST_F(ActionPickerStateTest, ATabShowsItsCategoryEndingTheSearchAndOpeningItsFirstEditor) {
    const Action mute = Action::builtin(BuiltinAction::mute);
    ActionPickerState state = ActionPickerState::opening(mute);

    // The action in force lies in another category, so the long window section opens unfolded.
    state.query = "tela";
    // The action in force is passed along with the category because both the editor and the
    // folding depend on it. The search text is cleared in the same step.
    state.select(ActionCategory::window, mute);
    EXPECT_EQ(state, (ActionPickerState{ActionCategory::window, std::nullopt, "", true}));

    state.select(ActionCategory::shortcut, mute);
    EXPECT_EQ(state.editor, CatalogItem(CatalogPlainItem::shortcut)) << "its only entry is the recorder";
    EXPECT_FALSE(state.isExpanded);
    state.select(ActionCategory::media, mute);
    EXPECT_EQ(state.editor, std::nullopt) << "the card closes";

    const Action path = Action::openPath("/srv/Projeto");
    // The editor that opens is the one belonging to the action in force: with a path set, this tab
    // shows the path editor.
    state.select(ActionCategory::open, path);
    EXPECT_EQ(state.editor, CatalogItem(CatalogPlainItem::openPath));
}

TEST_F(ActionPickerStateTest, ChoosingSetsAnImmediateActionOrOpensTheEditorAndApplyingKeepsTheCard) {
    ActionPickerState state = ActionPickerState::opening(Action::openApp({"org.example.Notes", "Notas"}));
    // A nullopt from choose means that the item needs an editor first. The state has changed, but
    // the caller has no action to store yet.
    EXPECT_EQ(state.choose(CatalogPlainItem::openPath), std::nullopt) << "nothing is written yet";
    EXPECT_EQ(state.editor, CatalogItem(CatalogPlainItem::openPath));

    const Action typed = Action::typeText("Olá");
    // apply is called on the type and not on the state, so it has no access to the open card and
    // cannot close it.
    EXPECT_EQ(ActionPickerState::apply(typed), typed);
    EXPECT_EQ(state.editor, CatalogItem(CatalogPlainItem::openPath)) << "an editor's action keeps the card";

    // Disabling needs no further input, so the action is returned at once and the open card
    // closes.
    EXPECT_EQ(state.choose(CatalogPlainItem::disabled), Action::disabled());
    EXPECT_EQ(state.editor, std::nullopt);
    EXPECT_EQ(state.category, ActionCategory::open) << "choosing outside a search keeps the category";
}

TEST_F(ActionPickerStateTest, AResultChosenFromTheSearchLandsInItsCategory) {
    ActionPickerState state = ActionPickerState::opening(Action::original());
    // Opens the address editor first, to show that typing a search leaves it open and that
    // choosing a result is what replaces it.
    state.choose(CatalogPlainItem::openURL);
    state.query = "  metade ";
    ASSERT_TRUE(state.isSearching());
    EXPECT_EQ(state.editor, CatalogItem(CatalogPlainItem::openURL)) << "typing keeps the card open";

    EXPECT_EQ(state.choose(WindowCommand::bottomHalf), Action::window(WindowCommand::bottomHalf));
    EXPECT_EQ(state, (ActionPickerState{ActionCategory::window, std::nullopt, "", true}))
        << "unfolded, since the chosen tile lies past the first seven";

    state.query = "texto";
    EXPECT_EQ(state.choose(CatalogPlainItem::typeText), std::nullopt);
    // A result that needs an editor also changes the category and ends the search, although no
    // action is written.
    EXPECT_EQ(state, (ActionPickerState{ActionCategory::automation, CatalogPlainItem::typeText, "", false}));

    state.query = " \t";
    EXPECT_FALSE(state.isSearching()) << "blanks are no search";
}

TEST_F(ActionPickerStateTest, ReturnChoosesTheFirstResultOfTheFirstSectionOnEitherControl) {
    struct Case {
        KeyControl control;
        std::string query;
        // This is nullopt both when an editor opens and when nothing is found; the expected editor
        // in the next field tells the two apart.
        ActionPickerState::Write written;
        std::optional<CatalogItem> editor;
        ActionCategory category;
    };
    // For "metade" the first result is the left half, which is written at once. The hold search
    // opens an editor on F5 and finds nothing on the knob press. Where nothing is found the
    // category stays basic, which is where the original action opens.
    const std::vector<Case> cases = {
        {KeyControl::f5, "metade", Action::window(WindowCommand::leftHalf), std::nullopt,
         ActionCategory::window},
        {KeyControl::f5, "Knob ao segurar", std::nullopt, CatalogPlainItem::holdKnobFunction,
         ActionCategory::hold},
        {KeyControl::f5, "xyzxyz", std::nullopt, std::nullopt, ActionCategory::basic},
        // The knob press cannot hold the knob: the same search finds nothing there.
        {KeyControl::knobPress, "Knob ao segurar", std::nullopt, std::nullopt, ActionCategory::basic},
        {KeyControl::knobPress, "próximo modo", Action::knobNextMode(), std::nullopt, ActionCategory::knob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        ActionPickerState state = ActionPickerState::opening(Action::original());
        state.query = c.query;
        EXPECT_EQ(state.chooseFirstResult(c.control), c.written);
        EXPECT_EQ(state.editor, c.editor);
        EXPECT_EQ(state.category, c.category);
        // Either an action written or an editor opened counts as a find, and only then is the
        // search text cleared.
        const bool found = c.written || c.editor;
        EXPECT_EQ(state.query, found ? "" : c.query) << "a search that finds nothing stays";
    }
}

} // namespace
} // namespace kestrune
