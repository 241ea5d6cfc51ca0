/*
 * Checks the building blocks of the action picker one by one, without a store: tile grids, single
 * tiles, the category strip, search results, recent chips and the address, text and Shortcuts
 * editors. Each widget gets its data and callbacks from the test, which collects what the
 * callbacks report and compares it with what the widget shows. Widgets report choices and leave it
 * to their owner to change the marks, so a test sets a new selection itself where it needs one.
 * The Shortcuts tests add a scripted service and a hand-run executor, so that the loading state
 * can be seen before the list arrives.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/VeskUIModels/ScriptedAppServices.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionCatalog.hpp"
#include "VeskUI/Actions/ActionsStrings.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/ShortcutsListing.hpp"
#include "VeskUI/Actions/Views/ActionCategoryTabs.hpp"
#include "VeskUI/Actions/Views/ActionSearchResults.hpp"
#include "VeskUI/Actions/Views/ActionTiles.hpp"
#include "VeskUI/Actions/Views/ShortcutsActionEditor.hpp"
#include "VeskUI/Actions/Views/TextEditors.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SidewaysStrip.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAccessible>
#include <QApplication>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Needs no store, just the strings, instant animations and a fixed language. The instant switch is
// static and is set back in TearDown for the tests that follow.
class ActionPickerViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // The category must have a section in the catalog, as the result is dereferenced without a
    // check.
    static const CatalogSection& section(ActionCategory category) {
        return *ActionCatalog::section(category);
    }
    static void settle() { QApplication::processEvents(); }

    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(ActionPickerViewsTest, ALongSectionFoldsBehindAToggleTileThatTellsWhatItHides) {
    const CatalogSection& window = section(ActionCategory::window);
    // The counts below rest on this number: with 28 entries and 7 shown when folded, the toggle
    // hides 28 - 7 = 21, the number in its help text. A change to the catalog fails here first.
    ASSERT_EQ(window.items.size(), 28u);
    std::vector<bool> flips;
    // Starts folded, and the first callback hears of each flip. The grid unfolds by itself on a
    // click; the callback merely tells its owner.
    ActionTileGrid grid(
        window, KeyControl::f1, CatalogItem(CatalogPlainItem::original), std::nullopt, false,
        [&](bool expanded) { flips.push_back(expanded); }, [](const CatalogItem&) {});
    EXPECT_EQ(grid.itemTiles().size(), 7u);
    ASSERT_NE(grid.toggleTile(), nullptr);
    EXPECT_EQ(grid.toggleTile()->content().caption, "Mais…");
    EXPECT_EQ(grid.toggleTile()->content().symbolName, "ellipsis");
    EXPECT_EQ(grid.toggleTile()->helpText(), "Mostrar mais 21 ações");
    EXPECT_TRUE(grid.toggleTile()->content().isFaint);
    EXPECT_FALSE(grid.toggleTile()->content().isActive || grid.toggleTile()->content().isSelected);

    // After each click the tiles are read from the grid again, since the set of tiles changes as
    // it folds and unfolds.
    QTest::mouseClick(grid.toggleTile(), Qt::LeftButton);
    settle();
    EXPECT_EQ(grid.itemTiles().size(), 28u);
    EXPECT_EQ(grid.toggleTile()->content().caption, "Menos");
    EXPECT_EQ(grid.toggleTile()->content().symbolName, "chevron.up");
    EXPECT_EQ(grid.toggleTile()->helpText(), "Mostrar menos ações");
    QTest::mouseClick(grid.toggleTile(), Qt::LeftButton);
    settle();
    EXPECT_EQ(grid.itemTiles().size(), 7u);
    // Each report carries the new state: true on unfolding, false on folding.
    EXPECT_EQ(flips, (std::vector<bool>{true, false}));

    // Opened before the grid is built, so that its texts are made in English; the Portuguese scope
    // of the fixture applies again when this one ends. The flip callback may be null.
    const L10n::LanguageScope english(AppLanguage::english, {});
    ActionTileGrid inEnglish(window, KeyControl::f1, CatalogItem(CatalogPlainItem::original), std::nullopt,
                             false, nullptr, [](const CatalogItem&) {});
    EXPECT_EQ(inEnglish.toggleTile()->helpText(), "Show 21 more actions");

    const CatalogSection& media = section(ActionCategory::media);
    // Guards the case tested next: a section this short shows whole, with no toggle tile.
    ASSERT_LT(media.items.size(), 10u);
    ActionTileGrid short_(media, KeyControl::f1, CatalogItem(CatalogPlainItem::original), std::nullopt, false,
                          nullptr, [](const CatalogItem&) {});
    EXPECT_EQ(short_.itemTiles().size(), media.items.size());
    EXPECT_EQ(short_.toggleTile(), nullptr);
}

TEST_F(ActionPickerViewsTest, TilesMarkTheActionInForceAndTheOpenEditorAndReportChoices) {
    const CatalogSection& open = section(ActionCategory::open);
    const CatalogItem app(CatalogPlainItem::openApp);
    std::vector<CatalogItem> chosen;
    // The same item is passed both as the action in force and as the open editor, so exactly one
    // tile should carry both marks.
    ActionTileGrid grid(open, KeyControl::f2, app, app, false, nullptr,
                        [&](const CatalogItem& item) { chosen.push_back(item); });
    // The tiles run parallel to the section's items, which lets each tile be checked against its
    // entry by index. All other tiles must be free of both marks.
    for (std::size_t index = 0; index < open.items.size(); ++index) {
        const PanelTile::Content& content = grid.itemTiles()[index]->content();
        EXPECT_EQ(content.isActive, open.items[index] == app) << open.items[index].id();
        EXPECT_EQ(content.isSelected, open.items[index] == app) << open.items[index].id();
    }
    QTest::mouseClick(grid.itemTiles().back(), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector{open.items.back()});

    // The action in force in another category marks no tile of this one.
    ActionTileGrid elsewhere(open, KeyControl::f2, CatalogItem(BuiltinAction::mute), std::nullopt, false,
                             nullptr, [](const CatalogItem&) {});
    for (PanelTile* tile : elsewhere.itemTiles()) {
        EXPECT_FALSE(tile->isChecked());
    }
}

TEST_F(ActionPickerViewsTest, WindowTilesDrawTheirRegionAndCommandsNeedingAccessibilityCarryTheBadge) {
    const auto throwLeft = ActionItemTile::content(WindowCommand::throwLeft, KeyControl::f1, false, false);
    // Asserted rather than expected, because the next two lines read through the optional diagram.
    ASSERT_TRUE(throwLeft.diagram);
    EXPECT_EQ(throwLeft.diagram->arrow, HorizontalSide::left);
    EXPECT_EQ(throwLeft.diagram->region, ScreenRegion::leftHalf());
    EXPECT_TRUE(ActionItemTile::content(WindowCommand::center, KeyControl::f1, false, false).diagram);
    // Restoring a window has no target region to draw, so its tile goes without a diagram.
    EXPECT_FALSE(ActionItemTile::content(WindowCommand::restore, KeyControl::f1, false, false).diagram);

    const std::string sentence =
        "Precisa da permissão para digitar (/dev/uinput ou a tela X), que o app já pede.";
    const CatalogItem badged(WindowCommand::leftHalf);
    ASSERT_TRUE(ActionItemTile::needsAccessibility(badged));
    // Made without a parent, so no widget owns the tile and the test must delete it itself.
    PanelTile* tile =
        ActionItemTile::make(badged, KeyControl::f1, false, false, [](const CatalogItem&) {}, nullptr);
    // The help text is the caption, a full stop and a space, then the permission sentence. A
    // screen reader gets the same text as the tooltip.
    EXPECT_TRUE(tile->helpText().endsWith(". " + QString::fromStdString(sentence)))
        << tile->helpText().toStdString();
    EXPECT_EQ(tile->accessibleName(), tile->helpText());
    delete tile;
    // A caption that is a sentence of its own (the throw's) is followed by the badge's sentence
    // with one full stop, never two, in every language.
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        // The tiles must be made inside this scope, because their captions come from the language
        // in force.
        const L10n::LanguageScope scope(language, {});
        for (const WindowCommand command : allCases<WindowCommand>()) {
            PanelTile* each = ActionItemTile::make(
                CatalogItem(command), KeyControl::f1, false, false, [](const CatalogItem&) {}, nullptr);
            // A caption that already ends in a full stop, joined with ". ", would read ".. " in
            // the middle; the tile has to leave one of them out.
            EXPECT_FALSE(each->helpText().contains(QStringLiteral(".."))) << each->helpText().toStdString();
            delete each;
        }
    }
    // Built-in actions are done without typing keys for the user, so none of them may carry the
    // badge.
    for (auto action : allCases<BuiltinAction>()) {
        EXPECT_FALSE(ActionItemTile::content(action, KeyControl::f1, false, false).needsAccessibility);
    }

    // A function the desktop cannot do promises no permission: its tile says what the press would.
    const CatalogItem emoji(SystemCommand::emojiPalette);
    // This entry would normally carry the permission sentence, which makes it a fit test that a
    // refusal takes its place.
    ASSERT_TRUE(ActionItemTile::needsAccessibility(emoji));
    const auto onX11 = ActionItemTile::content(emoji, KeyControl::f1, false, false, DesktopKind::x11);
    EXPECT_EQ(onX11.refusal, "Este comando não funciona neste ambiente de trabalho.");
    PanelTile refused(onX11, [] {});
    EXPECT_TRUE(refused.helpText().endsWith(". Este comando não funciona neste ambiente de trabalho."))
        << refused.helpText().toStdString();
    EXPECT_FALSE(refused.helpText().contains(QString::fromStdString(sentence)));
    // The refusal depends on the desktop: the same entry is accepted on Plasma, and also when no
    // desktop is given.
    EXPECT_EQ(ActionItemTile::content(emoji, KeyControl::f1, false, false, DesktopKind::plasma).refusal,
              std::nullopt);
    EXPECT_EQ(ActionItemTile::content(emoji, KeyControl::f1, false, false).refusal, std::nullopt);

    AccessibilityLegend legend;
    EXPECT_NE(legend.findChild<InfoButton*>(), nullptr);
    EXPECT_EQ(legend.findChild<QLabel*>()->text(), "Envia teclas");
}

TEST_F(ActionPickerViewsTest, CategoryTabsMarkTheShownAndTheInUseCategoryAndReportEveryTap) {
    const auto sections = ActionCatalog::sections(KeyControl::f1);
    std::vector<ActionCategory> taps;
    // Media is both the category shown and the one in use. These are separate marks: the first
    // checks the tab, the second adds "em uso" to its accessible name.
    ActionCategoryTabs strip(sections, ActionCategory::media, ActionCategory::media,
                             [&](ActionCategory category) { taps.push_back(category); });
    ASSERT_EQ(strip.tabs().size(), sections.size());
    QAbstractButton* media = strip.tab(ActionCategory::media);
    EXPECT_TRUE(media->isChecked());
    EXPECT_EQ(media->accessibleName(), "Mídia, em uso");
    EXPECT_EQ(strip.tab(ActionCategory::basic)->accessibleName(), "Básico");
    EXPECT_EQ(media->height(), 52);

    QTest::mouseClick(media, Qt::LeftButton);
    // The first click was on the tab already shown and is reported as well, so the owner can react
    // to a repeated tap.
    QTest::mouseClick(strip.tab(ActionCategory::open), Qt::LeftButton);
    EXPECT_EQ(taps, (std::vector{ActionCategory::media, ActionCategory::open}));
    EXPECT_TRUE(media->isChecked()) << "the strip changes only when its owner says";
    EXPECT_FALSE(strip.tab(ActionCategory::open)->isChecked());

    // Changes the two marks independently: open becomes the checked tab while basic takes over the
    // in-use suffix from media.
    strip.setSelection(ActionCategory::open);
    strip.setInUse(ActionCategory::basic);
    EXPECT_TRUE(strip.tab(ActionCategory::open)->isChecked());
    EXPECT_EQ(media->accessibleName(), "Mídia");
    EXPECT_EQ(strip.tab(ActionCategory::basic)->accessibleName(), "Básico, em uso");

    // A category without a section marks no tab.
    const std::vector<CatalogSection> someSections(sections.begin(), sections.begin() + 2);
    // The strip gets the first two sections, and the selected category is not among them. No tab
    // may be checked in its place.
    ActionCategoryTabs few(someSections, ActionCategory::dictation, ActionCategory::basic,
                           [](ActionCategory) {});
    for (QAbstractButton* tab : few.tabs()) {
        EXPECT_FALSE(tab->isChecked());
    }
    for (QAbstractButton* tab : strip.tabs()) {
        // A lower bound for every tab, so that short names still leave a target wide enough to
        // hit.
        EXPECT_GE(tab->sizeHint().width(), 64);
    }
}

TEST_F(ActionPickerViewsTest, TheStripScrollsTheSelectedTabIntoView) {
    const auto sections = ActionCatalog::sections(KeyControl::f1);
    ActionCategoryTabs strip(sections, ActionCategory::dictation, ActionCategory::basic,
                             [](ActionCategory) {});
    // Far narrower than all the tabs together, so that the selected last tab starts out of view
    // and the strip has to scroll to it.
    strip.resize(200, 52);
    strip.show();
    settle();
    const QRect last = strip.tab(ActionCategory::dictation)->geometry();
    const int offset = strip.horizontalScrollBar()->value();
    EXPECT_GT(offset, 0);
    // Tab positions are in content coordinates, and the visible span runs from offset to offset
    // plus viewport width. QRect::right() is the last pixel inside, hence the + 1: a tab at 500
    // with width 80 has right() 579 and needs the span to reach 580.
    EXPECT_LE(offset, last.left());
    EXPECT_GE(offset + strip.viewport()->width(), last.right() + 1);

    // No events are run before the check: with animations instant, the scroll position is set
    // within this call.
    strip.setSelection(ActionCategory::basic);
    EXPECT_EQ(strip.horizontalScrollBar()->value(), 0);

    // Most mouse wheels turn only up and down: that moves the strip sideways too, and at its start
    // the turn goes on to what holds the strip.
    const auto turnWheel = [&strip](int angle) {
        // Builds a wheel turn with a vertical angle and no horizontal part; 120 is one notch of an
        // ordinary wheel. It goes to the viewport, where Qt delivers the wheel in a scroll area.
        QWheelEvent turn(QPointF(100, 26), strip.mapToGlobal(QPointF(100, 26)), QPoint(), QPoint(0, angle),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip.viewport(), &turn);
        // Qt offers a wheel event that was not accepted to the parent widget, so the accepted flag
        // tells whether the strip used the turn or let it pass.
        return turn.isAccepted();
    };
    // Turning up scrolls back, and the strip already stands at its start: the event stays
    // unaccepted and the position remains 0.
    EXPECT_FALSE(turnWheel(120));
    EXPECT_EQ(strip.horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(turnWheel(-120));
    EXPECT_GT(strip.horizontalScrollBar()->value(), 0);
}

// The strip never ends in a sliver of a tab: where tabs go on past an edge, they fade out towards it.
TEST_F(ActionPickerViewsTest, TheStripFadesOutTowardsTheEdgesTabsGoOnPast) {
    const auto sections = ActionCatalog::sections(KeyControl::f1);
    ActionCategoryTabs strip(sections, ActionCategory::basic, ActionCategory::basic, [](ActionCategory) {});
    // Leading edge first, trailing edge second. It is a function because the answer changes with
    // every resize and scroll.
    const auto fades = [&strip] { return std::pair(strip.fadesLeadingEdge(), strip.fadesTrailingEdge()); };
    // At its wanted size the strip holds every tab, so no edge has anything beyond it.
    strip.resize(strip.sizeHint());
    strip.show();
    settle();
    EXPECT_EQ(fades(), std::pair(false, false)) << "every tab shows";
    // The effect stays installed on the viewport and is merely switched off while there is nothing
    // to fade.
    EXPECT_FALSE(strip.viewport()->graphicsEffect()->isEnabled());

    strip.resize(200, 52);
    settle();
    EXPECT_EQ(fades(), std::pair(false, true));
    EXPECT_TRUE(strip.viewport()->graphicsEffect()->isEnabled());
    // Media lies between the first and the last tab, so tabs go on past both edges at this width.
    strip.setSelection(ActionCategory::media);
    EXPECT_EQ(fades(), std::pair(true, true));
    // A tab scrolled into view stands clear of the fades.
    const QRect media = strip.tab(ActionCategory::media)->geometry();
    const int offset = strip.horizontalScrollBar()->value();
    // Subtracting the offset turns the tab's position into one within the viewport. Being visible
    // is not enough: the tab must keep a whole fade width from either edge, or it would look
    // dimmed although selected.
    EXPECT_GE(media.left() - offset, SidewaysStrip::edgeFadeWidth);
    EXPECT_LE(media.right() + 1 - offset, strip.viewport()->width() - SidewaysStrip::edgeFadeWidth);
    strip.setSelection(ActionCategory::dictation);
    // With the last category selected nothing follows, so the trailing edge stays clear while the
    // leading one fades.
    EXPECT_EQ(fades(), std::pair(true, false));
    // Scrolled to its end, the last tab shows whole, under neither a fade nor a scroll button.
    strip.horizontalScrollBar()->setValue(strip.horizontalScrollBar()->maximum());
    settle();
    const QRect last = strip.tabs().back()->geometry();
    EXPECT_LE(last.right() + 1 - strip.horizontalScrollBar()->value(), strip.viewport()->width());
    EXPECT_FALSE(strip.fadesTrailingEdge());
    // The search is limited to direct children because the tabs are buttons too and sit deeper
    // inside the strip. That leaves the two scroll buttons.
    const auto scrollButtons = strip.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(scrollButtons.size(), 2);
    for (const QAbstractButton* button : scrollButtons) {
        // A hidden button may overlap the tab without harm. For a visible one, the tab's rectangle
        // is first moved by the scroll offset so that both describe places on screen.
        EXPECT_FALSE(button->isVisible() &&
                     button->geometry().intersects(last.translated(-strip.horizontalScrollBar()->value(), 0)))
            << button->accessibleName().toStdString();
    }
}

// A screen reader reaches the strip's scroll buttons as it reaches the tabs: each in the strip's
// tree, a named button in every language, shown only while tabs lie past its edge, and pressed
// through its own action. The keyboard needs them not: focusing a tab scrolls it into view.
TEST_F(ActionPickerViewsTest, TheStripsScrollButtonsAreInTheAccessibilityTreeAndPressable) {
    struct Case {
        AppLanguage language;
        QString back;
        QString forward;
    };
    const std::vector<Case> cases{
        {AppLanguage::portuguese, "Rolar para trás", "Rolar para a frente"},
        {AppLanguage::english, "Scroll back", "Scroll forward"},
        {AppLanguage::spanish, "Desplazar hacia atrás", "Desplazar hacia adelante"},
    };
    for (const Case& c : cases) {
        // In force before the strip is built and until the end of this round, so that its button
        // names come out in the language of the case.
        const L10n::LanguageScope scope(c.language, {});
        ActionCategoryTabs strip(ActionCatalog::sections(KeyControl::f1), ActionCategory::basic,
                                 ActionCategory::basic, [](ActionCategory) {});
        strip.resize(200, 52);
        strip.show();
        settle();
        // The interface is owned by Qt's accessibility cache, so the test must not delete it.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&strip);
        ASSERT_NE(read, nullptr);
        // Looks through the direct children alone, which also shows that the buttons hang from the
        // strip itself and not from some inner widget. Null children are skipped.
        const auto named = [read](const QString& name) -> QAccessibleInterface* {
            for (int index = 0; index < read->childCount(); ++index) {
                QAccessibleInterface* child = read->child(index);
                if (child != nullptr && child->text(QAccessible::Name) == name) {
                    return child;
                }
            }
            return nullptr;
        };
        QAccessibleInterface* back = named(c.back);
        QAccessibleInterface* forward = named(c.forward);
        ASSERT_NE(back, nullptr) << c.back.toStdString();
        ASSERT_NE(forward, nullptr) << c.forward.toStdString();
        EXPECT_EQ(read->child(0)->object(), strip.viewport()) << "the tabs come first";
        for (QAccessibleInterface* button : {back, forward}) {
            EXPECT_EQ(button->role(), QAccessible::Button);
            EXPECT_EQ(button->parent()->object(), &strip);
            // The way down and the way up must agree: asking for the child at a button's own index
            // has to give that button, or a reader moving through the tree would lose its place.
            EXPECT_EQ(read->child(read->indexOfChild(button)), button);
            EXPECT_FALSE(button->state().focusable) << "Tab goes from tab to tab, each scrolled into view";
        }
        EXPECT_TRUE(back->state().invisible) << "nothing lies before the first tab";
        EXPECT_FALSE(forward->state().invisible);

        // Presses through the accessibility action, as a screen reader does, and not with a
        // simulated click that would pass even without such an action.
        forward->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        EXPECT_GT(strip.horizontalScrollBar()->value(), 0);
        // Having scrolled forward, the strip has tabs before its leading edge, so the button back
        // appears.
        EXPECT_FALSE(back->state().invisible);
    }
}

TEST_F(ActionPickerViewsTest, SearchResultsShowEveryFoundTileOrOneLineWithTheQuery) {
    // Spaces and tabs are trimmed from the ends, but a line break is not. The query ends in a line
    // break, which stops the trimming there and keeps the tab in front of it as well; " \tprint  "
    // below loses everything around the word.
    ActionSearchResults nothing("  zzz\t\n", {}, KeyControl::f1, CatalogItem(CatalogPlainItem::original),
                                std::nullopt, [](const CatalogItem&) {});
    ASSERT_NE(nothing.nothingFound(), nullptr);
    EXPECT_EQ(nothing.nothingFound()->text(), "Nada encontrado para “zzz\t\n”");
    EXPECT_EQ(ActionSearchResults::nothingFoundText(" \tprint  "), "Nada encontrado para “print”");

    const auto found = ActionCatalog::search("tela", KeyControl::f1);
    ASSERT_FALSE(found.empty());
    // The results show the entries of all found sections together, so the number of tiles must be
    // the sum over the sections.
    std::size_t total = 0;
    for (const CatalogSection& result : found) {
        total += result.items.size();
    }
    // The first entry found is made the action in force, so that the first tile should be marked
    // active without being selected.
    const CatalogItem current = found.front().items.front();
    std::vector<CatalogItem> chosen;
    ActionSearchResults results("tela", found, KeyControl::f1, current, std::nullopt,
                                [&](const CatalogItem& item) { chosen.push_back(item); });
    EXPECT_EQ(results.nothingFound(), nullptr);
    ASSERT_EQ(results.tiles().size(), total);
    EXPECT_TRUE(results.tiles().front()->content().isActive);
    EXPECT_FALSE(results.tiles().front()->content().isSelected) << "no editor open, no tile selected";
    QTest::mouseClick(results.tiles().front(), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector{current});
}

TEST_F(ActionPickerViewsTest, RecentChipsSetTheirActionAgainAndOnlyTheOneInForceIsLit) {
    // With no recent action the row hides itself altogether, so that its label does not stand
    // alone.
    RecentActionsRow none({}, Action::original(), [](const Action&) {});
    EXPECT_TRUE(none.chips().empty());
    EXPECT_TRUE(none.isHidden());

    const Action copy = Action::shortcut({.keyCode = 8, .modifiers = Modifiers::command(), .label = "C"});
    const Action paste = Action::shortcut({.keyCode = 9, .modifiers = Modifiers::command(), .label = "V"});
    std::vector<Action> chosen;
    // The second of three actions is the one in force, so a row that simply lit its first or last
    // chip would fail.
    RecentActionsRow row({copy, paste, Action::builtin(BuiltinAction::mute)}, paste,
                         [&](const Action& action) { chosen.push_back(action); });
    ASSERT_EQ(row.chips().size(), 3u);
    EXPECT_FALSE(row.chips()[0]->isChecked());
    EXPECT_TRUE(row.chips()[1]->isChecked());
    EXPECT_EQ(row.chips()[2]->accessibleName(),
              QString::fromStdString(title(Action::builtin(BuiltinAction::mute))));
    // The lit chip can be clicked too and reports its action like the others. The reports keep the
    // order of the clicks.
    QTest::mouseClick(row.chips()[1], Qt::LeftButton);
    QTest::mouseClick(row.chips()[0], Qt::LeftButton);
    EXPECT_EQ(chosen, (std::vector{paste, copy}));
}

// However many recent actions there are, the row never needs more than its label and the latest
// chip: in a narrow panel the older chips give way rather than push what is beside the picker past
// the panel's edge.
TEST_F(ActionPickerViewsTest, TheRecentRowShowsTheLatestChipsThatFitItsWidth) {
    // Latest first: the row keeps chips from the front of this list and drops them from its end.
    const std::vector<Action> recent = {
        Action::window(WindowCommand::leftHalf),   Action::builtin(BuiltinAction::spotlight),
        Action::system(SystemCommand::sleepMac),   Action::window(WindowCommand::maximize),
        Action::builtin(BuiltinAction::playPause), Action::system(SystemCommand::launchpad),
    };
    QWidget window;
    // Owned by the window, so it is not deleted here.
    auto* row = new RecentActionsRow(recent, Action::original(), [](const Action&) {}, &window);
    window.show();
    // The minimum has to stay small whatever the number of actions, since a layout cannot squeeze
    // the row below it.
    const int least = row->minimumSizeHint().width();
    EXPECT_LT(least, 300);
    struct Case {
        int width;
        bool showsAll;
    };
    // Tries the narrowest width allowed, one in between and the full wanted width. All six chips
    // are expected to show at the last one alone.
    for (const Case& c : {Case{least, false}, Case{420, false}, Case{row->sizeHint().width(), true}}) {
        row->resize(c.width, row->sizeHint().height());
        // The layout work is posted, not done inside resize(), so it is delivered here before the
        // chips are looked at.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        std::size_t shown = 0;
        for (std::size_t index = 0; index < row->chips().size(); ++index) {
            const QAbstractButton* chip = row->chips()[index];
            // Asks whether the chip would show when the row does, which does not depend on the
            // state of the window above.
            if (chip->isVisibleTo(row)) {
                // Holds as long as the shown chips form an unbroken run from the front. If chips
                // 0, 1 and 3 showed, shown would be 2 on reaching index 3 and the check would
                // fail.
                EXPECT_EQ(shown, index) << "an older chip shows while a later one gave way";
                ++shown;
                EXPECT_LE(chip->geometry().right(), c.width) << c.width;
                // A chip that does not fit must disappear rather than be squeezed below its own
                // minimum.
                EXPECT_GE(chip->width(), chip->minimumSizeHint().width()) << c.width;
            }
        }
        // Even at the minimum width the latest chip remains.
        EXPECT_GE(shown, 1U) << c.width;
        EXPECT_EQ(shown == recent.size(), c.showsAll) << c.width;
    }
}

TEST_F(ActionPickerViewsTest, TheAddressEditorChecksOnApplyAndShowsWhatItStored) {
    std::vector<std::string> applied;
    // The second argument says that the address must contain {selection}; that is why the hint
    // about it shows from the start.
    URLActionEditor editor([&](const std::string& address) { applied.push_back(address); }, true, "");
    editor.show();
    EXPECT_EQ(editor.field()->placeholderText(), "https://www.exemplo.example");
    EXPECT_EQ(editor.messageLine()->text(), "Escreva {selection} onde o texto selecionado deve entrar.");
    EXPECT_FALSE(editor.applyButton()->isEnabled());

    QTest::keyClicks(editor.field(), "example.com");
    // The button is enabled as soon as there is text, and the address is checked on applying.
    // "example.com" lacks the marker, so nothing is handed over and the field is marked invalid.
    QTest::mouseClick(editor.applyButton(), Qt::LeftButton);
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(editor.fieldSurface()->isInvalid());
    EXPECT_EQ(editor.messageLine()->text(), "Falta {selection} no endereço.");

    // Typing on clears the invalid mark at once, without waiting for the next attempt to apply.
    QTest::keyClicks(editor.field(), "/?q={selection}");
    EXPECT_FALSE(editor.fieldSurface()->isInvalid());
    QTest::keyClick(editor.field(), Qt::Key_Return);
    EXPECT_EQ(applied, std::vector<std::string>{"https://example.com/?q={selection}"});
    // The field takes over the completed form, so what it shows is the address that was stored,
    // scheme included.
    EXPECT_EQ(editor.field()->text(), "https://example.com/?q={selection}");
    EXPECT_FALSE(editor.fieldSurface()->isInvalid());

    // An address of nothing but spaces counts as empty: the button is disabled. Return does not go
    // through the button, so it runs the check and brings up the hint that was hidden until then.
    URLActionEditor plain([&](const std::string& address) { applied.push_back(address); }, false, "   ");
    plain.show();
    EXPECT_TRUE(plain.messageLine()->isHidden());
    EXPECT_FALSE(plain.applyButton()->isEnabled());
    QTest::keyClick(plain.field(), Qt::Key_Return);
    EXPECT_TRUE(plain.messageLine()->isVisible());
    EXPECT_EQ(plain.messageLine()->text().toStdString(), L10n::tr(ActionsStrings::validAddressHint));
    // Both editors report into the same list, so the single entry is the one applied by the first.
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(ActionPickerViewsTest, TheTextEditorAppliesExactlyWhatWasTypedInTwoToFiveLines) {
    std::vector<std::string> applied;
    TextActionEditor editor([&](const std::string& text) { applied.push_back(text); }, "");
    editor.resize(320, 200);
    editor.show();
    settle();
    EXPECT_FALSE(editor.applyButton()->isEnabled());
    // An empty field already has room for two lines.
    EXPECT_EQ(editor.shownLines(), 2);
    EXPECT_EQ(editor.field()->placeholderText(), "Texto que a tecla vai digitar");

    // Spaces at the ends of lines, the inner break and the final one must all reach the callback
    // unchanged, because the key types the text exactly as given.
    editor.field()->setPlainText("  olá  \nsegunda linha\n");
    QTest::mouseClick(editor.applyButton(), Qt::LeftButton);
    EXPECT_EQ(applied, std::vector<std::string>{"  olá  \nsegunda linha\n"});
    EXPECT_EQ(editor.field()->toPlainText(), "  olá  \nsegunda linha\n") << "applying keeps the text";

    editor.field()->setPlainText("1\n2\n3\n4\n5\n6\n7\n8");
    settle();
    // Growth stops at five lines; the eight lines set above are still in the field but no longer
    // all in view.
    EXPECT_EQ(editor.shownLines(), 5);
    editor.field()->setPlainText(" ");
    // Unlike in the address editor, a single space counts as text here, since it is something a
    // key can type.
    EXPECT_TRUE(editor.applyButton()->isEnabled());
}

// The text a key types: Tab and Shift+Tab go on to the next control, as from any field, and
// Ctrl+Return applies it; Return breaks the line.
TEST_F(ActionPickerViewsTest, TheTextEditorLetsTabGoAndAppliesOnCtrlReturn) {
    std::vector<std::string> applied;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    // Gives Shift+Tab a control before the editor to go to; without one the focus would have
    // nowhere earlier in the window to move.
    auto* before = new PillButton(QStringLiteral("Antes"), false);
    auto* editor = new TextActionEditor([&](const std::string& text) { applied.push_back(text); }, "");
    column->addWidget(before);
    column->addWidget(editor);
    window.show();
    window.activateWindow();
    // Focus is given to widgets of the active window, so the checks on focusWidget() would not be
    // reliable before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QPlainTextEdit* field = editor->field();
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(applied.empty()) << "an empty text is not applied";
    QTest::keyClicks(field, "oi");
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, "tchau");
    // The focus is put back after each round so that the second direction, too, starts from the
    // field. A tab character left in the text would show up in the comparison at the end.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::keyClick(field, Qt::Key_Tab, modifiers);
        EXPECT_NE(QApplication::focusWidget(), field) << "Tab stayed in the field";
        field->setFocus(Qt::TabFocusReason);
    }
    // Covers both keys that end a line: Return, and Enter on the number pad, which Qt reports as
    // Key_Enter with the keypad modifier. A comparison of the modifiers with Ctrl alone would miss
    // the second.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier)}) {
        QTest::keyClick(field, modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, modifiers);
    }
    // Each of the two presses applies, even though the text had not changed in between.
    EXPECT_EQ(applied, (std::vector<std::string>{"oi\ntchau", "oi\ntchau"}));
    EXPECT_EQ(field->toPlainText(), "oi\ntchau") << "no tab and no line typed by the keys that apply";
}

// Adds the model and services the Shortcuts editor needs. The members depend on one another in the
// order declared: the services take the executor and the model takes the services, so they must
// not be rearranged.
class ShortcutsEditorTest : public ActionPickerViewsTest {
protected:
    // Numbers start at 1, so the name at index 4 is "Atalho 5".
    static std::vector<std::string> names(std::size_t count) {
        std::vector<std::string> all;
        for (std::size_t index = 0; index < count; ++index) {
            all.push_back("Atalho " + std::to_string(index + 1));
        }
        return all;
    }
    // First runs the work queued on the executor, which delivers the listing, then Qt's events, so
    // that the editor has updated its rows. Calling settle() alone leaves a load pending.
    void finishLoads() {
        mainLoop.runUntilIdle();
        settle();
    }

    ManualExecutor mainLoop;
    ScriptedAppServices services{mainLoop};
    MainModel model{services, [](std::string, std::function<void(bool)>) {}};
};

TEST_F(ShortcutsEditorTest, AShortListCarriesItsRefreshButtonAndALongOneAFilter) {
    // Eight names are the longest list tried without a filter; the nine set further down bring the
    // filter up.
    services.shortcutNames = names(8);
    std::vector<std::string> picked;
    ShortcutsActionEditor editor("Atalho 2", model, [&](const std::string& name) { picked.push_back(name); });
    EXPECT_EQ(editor.statusText(), "Carregando seus Atalhos…");
    editor.show();
    EXPECT_EQ(services.shortcutListings, 1) << "an idle list loads when the editor appears";
    finishLoads();
    ASSERT_EQ(editor.rows().size(), 8u);
    EXPECT_EQ(editor.filterField(), nullptr);
    ASSERT_NE(editor.refreshButton(), nullptr);
    // Without a filter line to sit in, the refresh button shares its parent with the rows.
    EXPECT_EQ(editor.refreshButton()->parentWidget(), editor.rows().front()->parentWidget());
    // The current name "Atalho 2" is the second in the list, so its row at index 1 is the checked
    // one.
    EXPECT_TRUE(editor.rows()[1]->isChecked());
    EXPECT_FALSE(editor.rows()[0]->isChecked());
    QTest::mouseClick(editor.rows()[4], Qt::LeftButton);
    EXPECT_EQ(picked, std::vector<std::string>{"Atalho 5"});

    services.shortcutNames = {"Ação", "Dia", "Reunião", "x4", "x5", "x6", "x7", "x8", "x9"};
    QTest::mouseClick(editor.refreshButton(), Qt::LeftButton);
    // Runs Qt's events but not the executor, so the new listing is still pending. The old rows
    // must be gone already, so that a name that may no longer exist cannot be chosen.
    settle();
    EXPECT_EQ(editor.statusText(), "Carregando seus Atalhos…");
    EXPECT_TRUE(editor.rows().empty());
    finishLoads();
    ASSERT_NE(editor.filterField(), nullptr);
    EXPECT_EQ(editor.rows().size(), 9u);
    // Ignores case and accents: "acao" finds "Ação" and nothing else among the nine.
    QTest::keyClicks(editor.filterField()->editor(), "acao");
    ASSERT_EQ(editor.rows().size(), 1u);
    EXPECT_EQ(editor.rows().front()->accessibleName(), "Ação");
    // These keys are added to what is there, so the filter now reads "acaozz" and matches no name.
    QTest::keyClicks(editor.filterField()->editor(), "zz");
    EXPECT_TRUE(editor.rows().empty());
}

TEST_F(ShortcutsEditorTest, ALoadedListShowsAtOnceAndAnEmptyOneSaysSo) {
    services.shortcutNames = std::vector<std::string>{};
    // The list is loaded before the editor exists, which accounts for the single listing counted
    // below; showing the editor must not start a second.
    model.reloadShortcuts();
    finishLoads();
    ShortcutsActionEditor editor(std::nullopt, model, [](const std::string&) {});
    editor.show();
    EXPECT_EQ(services.shortcutListings, 1) << "a loaded list is not listed again";
    EXPECT_EQ(editor.statusText(), "Nenhum Atalho encontrado");
    ASSERT_NE(editor.refreshButton(), nullptr);
    EXPECT_EQ(editor.refreshButton()->accessibleName(), "Atualizar lista");
    // It says where Shortcuts come from on Linux, and opens that folder.
    ASSERT_NE(editor.openFolderButton(), nullptr);
    bool saysWhence = false;
    for (const QLabel* label : editor.findChildren<QLabel*>()) {
        // Passes data and size together, so the conversion does not rely on a terminating null.
        // Any one label with the full text is enough.
        saysWhence = saysWhence || label->text() == QString::fromUtf8(ShortcutsListing::whence.data(),
                                                                      ShortcutsListing::whence.size());
    }
    EXPECT_TRUE(saysWhence);
    QTest::mouseClick(editor.openFolderButton(), Qt::LeftButton);
    // The click goes through the services, where the scripted ones count the request.
    EXPECT_EQ(services.shortcutsFolderOpenings, 1);
}

} // namespace
} // namespace kestrune
