/*
 * Drives the whole picker for one key over a real store: category tabs, tile grid, search, recent
 * actions and the card with an entry's editor. A click on a tile either writes an action to the
 * store or opens the card, and the tests compare the stored configuration with what the picker
 * then shows. Grid, results and card come and go as the picker changes state, and their accessors
 * return null while absent, so the tests ask the picker for them again after each step.
 */
#include "ShownOnWindow.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/Views/ActionCategoryTabs.hpp"
#include "VeskUI/Actions/Views/ActionSearchResults.hpp"
#include "VeskUI/Actions/Views/ActionTiles.hpp"
#include "VeskUI/Actions/Views/TextEditors.hpp"
#include "VeskUI/Actions/Views/ValueEditors.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Keyboard/Views/ActionEditor.hpp"
#include "VeskUI/Keyboard/Views/ActionPicker.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

class ActionPickerTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // The picker gets a size, is shown and has its events run before it is returned, so its tiles
    // have their places when the simulated clicks arrive.
    std::unique_ptr<ActionPicker> open(KeyControl control) {
        auto picker = std::make_unique<ActionPicker>(store->profiles(), store->routines(), model, control);
        picker->resize(1000, 330);
        picker->show();
        settle();
        return picker;
    }
    static void settle() { QApplication::processEvents(); }
    // The tile of an entry among those shown now.
    static PanelTile* tile(const std::vector<PanelTile*>& tiles, const CatalogItem& item) {
        // Compares captions, as a tile does not expose its catalog item here. Null means the entry
        // is not among the tiles given, which one test uses to show that an entry is not offered.
        const auto found = std::ranges::find(tiles, qText(item.caption(KeyControl::f5)),
                                             [](PanelTile* shown) { return shown->content().caption; });
        return found == tiles.end() ? nullptr : *found;
    }
    // Expects the key to have an action in the global profile; a key that was left unset is not
    // reported as some default.
    Action globalKey(KeyControl control) const { return configuration().globalProfile().keys.at(control); }

    // Answers yes at once, so an action that has to be confirmed goes through within the click.
    MainModel model{services, [](std::string, std::function<void(bool)> answer) { answer(true); }};
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(ActionPickerTest, ATileSetsTheKeyAndIsRememberedWhileAnEditorsEntryOnlyOpensItsCard) {
    // Set before the picker is built, because the opening tab and card are taken from the action
    // in force at that time.
    store->profiles().setAction(Action::openApp({"org.example.Notes", "Notas"}), KeyControl::f5);
    auto picker = open(KeyControl::f5);
    EXPECT_EQ(picker->tabs()->selection(), ActionCategory::open);
    ASSERT_NE(picker->editor(), nullptr) << "a key bound to an app opens with the app editor";
    EXPECT_NE(qobject_cast<AppActionEditor*>(picker->editor()->editor()), nullptr);

    QTest::mouseClick(picker->tabs()->tab(ActionCategory::media), Qt::LeftButton);
    EXPECT_EQ(picker->editor(), nullptr) << "the media tab closes the card";
    QTest::mouseClick(tile(picker->grid()->itemTiles(), BuiltinAction::mute), Qt::LeftButton);
    EXPECT_EQ(globalKey(KeyControl::f5), Action::builtin(BuiltinAction::mute));
    // Choosing the tile also records the action as recent; the chip clicked further down comes
    // from this entry.
    EXPECT_EQ(model.recentActions.value().actions, std::vector{Action::builtin(BuiltinAction::mute)});
    EXPECT_TRUE(tile(picker->grid()->itemTiles(), BuiltinAction::mute)->isActive());

    QTest::mouseClick(picker->tabs()->tab(ActionCategory::automation), Qt::LeftButton);
    // Taken just before the click so that comparing the whole configuration shows that opening a
    // card writes nothing.
    const Configuration before = configuration();
    QTest::mouseClick(tile(picker->grid()->itemTiles(), CatalogPlainItem::typeText), Qt::LeftButton);
    EXPECT_EQ(configuration(), before) << "nothing is written until the editor applies";
    ASSERT_NE(picker->editor(), nullptr);
    EXPECT_EQ(picker->state().editor, CatalogItem(CatalogPlainItem::typeText));

    // A recent chip sets its action and leaves the card open.
    ASSERT_EQ(picker->recents()->chips().size(), 1u);
    QTest::mouseClick(picker->recents()->chips().front(), Qt::LeftButton);
    EXPECT_EQ(globalKey(KeyControl::f5), Action::builtin(BuiltinAction::mute));
    EXPECT_EQ(picker->state().editor, CatalogItem(CatalogPlainItem::typeText));
}

TEST_F(ActionPickerTest, SearchingDimsTheTabsAndAResultLandsInItsCategory) {
    auto picker = open(KeyControl::f5);
    // The search field stays the same widget throughout, so this pointer can be kept while grid
    // and results replace each other.
    QLineEdit* field = picker->search()->editor();
    QTest::keyClicks(field, "metade");
    ASSERT_NE(picker->results(), nullptr);
    EXPECT_EQ(picker->grid(), nullptr) << "the results replace the category";

    QTest::mouseClick(tile(picker->results()->tiles(), WindowCommand::bottomHalf), Qt::LeftButton);
    EXPECT_EQ(globalKey(KeyControl::f5), Action::window(WindowCommand::bottomHalf));
    EXPECT_EQ(field->text(), "") << "choosing leaves the search";
    EXPECT_EQ(picker->tabs()->selection(), ActionCategory::window);
    ASSERT_NE(picker->grid(), nullptr);
    // A folded section shows its first seven tiles, so without unfolding the tile just chosen
    // would be out of sight. The grid opens unfolded for it.
    EXPECT_TRUE(picker->grid()->isExpanded()) << "the chosen tile lies past the first seven";
    EXPECT_NE(picker->legend(), nullptr);

    // Return chooses the first result as a click would; with nothing found it does nothing.
    QTest::keyClicks(field, "xyzxyz");
    // The query must still be there afterwards: a Return that finds nothing neither clears the
    // field nor leaves the search.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "xyzxyz");
    EXPECT_NE(picker->results()->nothingFound(), nullptr);
    field->clear();
    QTest::keyClicks(field, "texto");
    QTest::keyClick(field, Qt::Key_Return);
    // The first result for "texto" is an entry with parameters, so choosing it opens its card and
    // moves to its category instead of writing an action.
    EXPECT_EQ(picker->state().editor, CatalogItem(CatalogPlainItem::typeText));
    EXPECT_EQ(picker->tabs()->selection(), ActionCategory::automation);
}

TEST_F(ActionPickerTest, AChangeMadeElsewhereMovesTheMarksButKeepsWhatThePickerShows) {
    store->profiles().setAction(Action::openURL("https://example.org"), KeyControl::f5);
    auto picker = open(KeyControl::f5);
    ASSERT_NE(picker->editor(), nullptr);
    // Kept to compare identity later: the same pointer means the card was not rebuilt, and a
    // rebuilt one could lose the cursor or what was being typed.
    ActionEditor* editor = picker->editor();

    store->profiles().setAction(Action::window(WindowCommand::maximize), KeyControl::f5);
    settle();
    EXPECT_EQ(picker->tabs()->selection(), ActionCategory::open);
    EXPECT_EQ(picker->editor(), editor) << "the open card and what is typed in it stay";
    // The in-use mark follows the store to the window category while the selected tab stays where
    // the user left it. The mark can be read from the accessible name.
    EXPECT_EQ(picker->tabs()->tab(ActionCategory::window)->accessibleName(), "Janela, em uso");

    // The hold category's note; the knob press offers no hold tile that turns the knob.
    QTest::mouseClick(picker->tabs()->tab(ActionCategory::hold), Qt::LeftButton);
    EXPECT_NE(picker->infoButton(), nullptr);
    // A second picker for another key, because the tabs and the entries offered depend on the key.
    // For the knob press, the knob category comes second.
    auto press = open(KeyControl::knobPress);
    EXPECT_EQ(press->tabs()->tabs().at(1), press->tabs()->tab(ActionCategory::knob));
    QTest::mouseClick(press->tabs()->tab(ActionCategory::hold), Qt::LeftButton);
    EXPECT_EQ(tile(press->grid()->itemTiles(), CatalogPlainItem::holdKnobFunction), nullptr);
}

// Each line typed shows at once: the field grows and the card around it makes room, so that what
// is applied is what was seen; a reader names the field as the eye reads its placeholder.
TEST_F(ActionPickerTest, TypedTextShowsEveryLineAsItIsTypedInsideThePickersCard) {
    store->profiles().setAction(Action::typeText("olá"), KeyControl::f5);
    auto picker = open(KeyControl::f5);
    ASSERT_NE(picker->editor(), nullptr);
    auto* editor = qobject_cast<TextActionEditor*>(picker->editor()->editor());
    ASSERT_NE(editor, nullptr);
    QPlainTextEdit* field = editor->field();
    EXPECT_EQ(field->accessibleName(), "Texto que a tecla vai digitar");
    // The line count is passed as a function so that it is read anew after every line typed, not
    // once at the start. The stored "olá" remains the first of the four lines.
    testing::expectEachTypedLineShown(field, [&] { return editor->shownLines(); });
    EXPECT_EQ(field->toPlainText(), "olá\nsegunda\nterceira\nquarta");
}

} // namespace
} // namespace kestrune
