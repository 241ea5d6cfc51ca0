/*
 * Checks the catalogue of actions that can be put on a control: its sections, their entries, and
 * the mapping between an entry and an Action. ActionCatalog::sections() gives the full list or the
 * one offered for a given control, and CatalogItem::of() leads back from an action to its entry.
 * Further tests cover the editor opened first, the texts, diagrams and folded view of the tiles,
 * and the search filter. The fixture sets up the strings and holds the language at Portuguese, on
 * which the expected texts depend.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionCatalog.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace kestrune {
namespace {

std::vector<std::string> ids(const std::vector<CatalogItem>& items) {
    std::vector<std::string> all;
    for (const CatalogItem& item : items) {
        all.push_back(item.id());
    }
    return all;
}

std::vector<ActionCategory> categories(const std::vector<CatalogSection>& sections) {
    std::vector<ActionCategory> all;
    for (const CatalogSection& section : sections) {
        all.push_back(section.category);
    }
    return all;
}

class ActionCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }
    // Built with the fixture, so it is in force before SetUp() runs, and it lasts until the
    // fixture is destroyed after the test.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(ActionCatalogTest, SectionsFollowTheCategoriesWithFeaturedCommandsFirst) {
    const auto sections = ActionCatalog::sections();
    // ASSERT, not EXPECT, because the loop uses one index for both the sections and the list of
    // categories.
    ASSERT_EQ(sections.size(), enumCount<ActionCategory>);
    std::map<ActionCategory, std::size_t> sizes;
    for (std::size_t index = 0; index < sections.size(); ++index) {
        EXPECT_EQ(sections[index].category, allCases<ActionCategory>()[index]);
        sizes[sections[index].category] = sections[index].items.size();
        for (const CatalogItem& item : sections[index].items) {
            EXPECT_EQ(item.category(), sections[index].category) << item.id();
        }
    }
    using enum ActionCategory;
    // Pins the size of each category, 91 entries in total, so an entry added, dropped or moved to
    // another category must be entered here too.
    EXPECT_EQ(sizes, (std::map<ActionCategory, std::size_t>{{basic, 2},
                                                            {shortcut, 1},
                                                            {open, 4},
                                                            {automation, 3},
                                                            {system, 26},
                                                            {media, 8},
                                                            {edit, 6},
                                                            {navigation, 7},
                                                            {window, 28},
                                                            {knob, 2},
                                                            {hold, 2},
                                                            {dictation, 2}}));

    const std::vector<std::string> systemIDs = ids(ActionCatalog::section(ActionCategory::system)->items);
    // One section can mix kinds of entry: the prefix of an ID tells a BuiltinAction from a
    // SystemCommand, and both appear here because sections go by category.
    EXPECT_EQ(std::vector<std::string>(systemIDs.begin(), systemIDs.begin() + 9),
              (std::vector<std::string>{"builtin.missionControl", "builtin.showDesktop", "builtin.spotlight",
                                        "builtin.lockScreen", "builtin.screenshot", "system.sleepMac",
                                        "system.emojiPalette", "system.launchpad", "system.controlCenter"}));
    EXPECT_EQ(std::vector<std::string>(systemIDs.end() - 3, systemIDs.end()),
              (std::vector<std::string>{"builtin.appWindows", "builtin.spaceLeft", "builtin.spaceRight"}));
    const std::vector<std::string> windowIDs = ids(ActionCatalog::section(ActionCategory::window)->items);
    // The first seven of these are the ones the folded section shows in a later test;
    // window.center is the first entry behind the fold.
    EXPECT_EQ(std::vector<std::string>(windowIDs.begin(), windowIDs.begin() + 8),
              (std::vector<std::string>{"window.throwLeft", "window.throwRight", "window.leftHalf",
                                        "window.rightHalf", "window.maximize", "builtin.minimize",
                                        "builtin.closeWindow", "window.center"}));
    EXPECT_EQ(std::vector<std::string>(windowIDs.end() - 3, windowIDs.end()),
              (std::vector<std::string>{"builtin.fullScreen", "builtin.zoomIn", "builtin.zoomOut"}));
    EXPECT_EQ(ids(ActionCatalog::section(ActionCategory::open)->items),
              (std::vector<std::string>{"openApp", "openPath", "openURL", "openURLWithSelection"}));
}

TEST_F(ActionCatalogTest, TheKnobPressSeesItsKnobActionsSecondAndNothingThatHoldsTheKnob) {
    const auto all = ActionCatalog::sections();
    EXPECT_EQ(ActionCatalog::sections(KeyControl::f1), std::vector<CatalogSection>(all.begin(), all.end()));

    const auto offered = ActionCatalog::sections(KeyControl::knobPress);
    using enum ActionCategory;
    // knob stands second here, right after basic and ahead of shortcut. The twelve categories are
    // still offered, though two of them lose an entry below.
    EXPECT_EQ(categories(offered),
              (std::vector<ActionCategory>{basic, knob, shortcut, open, automation, system, media, edit,
                                           navigation, window, hold, dictation}));
    const auto itemsOf = [&](ActionCategory category) {
        // Dereferences the result of find without a check, so the category must be among those
        // offered. The items come back as a copy.
        return std::ranges::find(offered, category, &CatalogSection::category)->items;
    };
    // hold and dictation go from two entries to one each on the knob press, while system keeps its
    // 26.
    EXPECT_EQ(itemsOf(hold), std::vector<CatalogItem>{CatalogPlainItem::showKeyGuide});
    EXPECT_EQ(itemsOf(dictation), std::vector<CatalogItem>{CatalogPlainItem::dictateToggle});
    EXPECT_EQ(itemsOf(system).size(), 26u);
}

TEST_F(ActionCatalogTest, EveryActionMapsBackToTheEntryThatOffersIt) {
    using enum CatalogPlainItem;
    for (const CatalogSection& section : ActionCatalog::sections()) {
        for (const CatalogItem& item : section.items) {
            // Entries with no immediate action drop out of this round trip; the table below maps
            // actions with their content filled in.
            if (const auto action = item.immediateAction()) {
                EXPECT_EQ(CatalogItem::of(*action), item) << item.id();
            }
        }
    }
    // The content decides the entry: a URL holding {selection} goes to openURLWithSelection and
    // one without it to openURL, and a held action is told apart by its effect.
    const std::vector<std::pair<Action, CatalogItem>> cases = {
        {Action::openURL("https://example.com/?q={selection}"), openURLWithSelection},
        {Action::openURL("https://example.com"), openURL},
        {Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::zoom))),
         holdKnobFunction},
        {Action::whileHeld(HoldEffect::keyGuide()), showKeyGuide},
        {Action::openApp({"firefox", "Firefox"}), openApp},
        {Action::runRoutine(Uuid{}), runRoutine},
        {Action::typeText("olá"), typeText},
    };
    for (const auto& [action, item] : cases) {
        EXPECT_EQ(CatalogItem::of(action), item) << item.id();
    }
    // Gathered in catalogue order, so the comparison checks the order as well as the set of nine.
    std::vector<std::string> editors;
    for (const CatalogSection& section : ActionCatalog::sections()) {
        for (const CatalogItem& item : section.items) {
            if (item.needsEditor()) {
                editors.push_back(item.id());
            }
        }
    }
    EXPECT_EQ(editors,
              (std::vector<std::string>{"shortcut", "openApp", "openPath", "openURL", "openURLWithSelection",
                                        "runShortcut", "typeText", "runRoutine", "holdKnobFunction"}));
    EXPECT_EQ(CatalogItem(BuiltinAction::playPause).id(), "builtin.playPause");
    EXPECT_EQ(CatalogItem(WindowCommand::leftHalf).id(), "window.leftHalf");
    EXPECT_EQ(CatalogItem(SystemCommand::logOut).id(), "system.logOut");
}

TEST_F(ActionCatalogTest, TheFirstEditorIsTheOneOfTheActionInForceOrTheSectionsOnlyOne) {
    using enum CatalogPlainItem;
    struct Case {
        ActionCategory category;
        Action current;
        std::optional<CatalogItem> editor;
    };
    // open has four entries, so copy, which is none of them, opens nothing, while openApp opens
    // its own editor. shortcut has a single entry, which opens for copy and original alike.
    // original needs no editor, so basic gives none even with that action in force.
    const Case cases[] = {
        {ActionCategory::open, Action::builtin(BuiltinAction::copy), std::nullopt},
        {ActionCategory::open, Action::openApp({"firefox", "Firefox"}), openApp},
        {ActionCategory::shortcut, Action::builtin(BuiltinAction::copy), shortcut},
        {ActionCategory::shortcut, Action::original(), shortcut},
        {ActionCategory::automation, Action::openApp({"firefox", "Firefox"}), std::nullopt},
        {ActionCategory::basic, Action::original(), std::nullopt},
        {ActionCategory::hold,
         Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::zoom))),
         holdKnobFunction},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ActionCatalog::initialEditor(test.category, test.current), test.editor)
            << rawValue(test.category);
    }
}

TEST_F(ActionCatalogTest, TilesShowTheirTextsPicturesAndFoldedSections) {
    using enum CatalogPlainItem;
    const CatalogItem originalItem = original;
    // The control changes the wording: for a key the texts speak of the original key, for the knob
    // press of the original function.
    EXPECT_EQ(originalItem.tooltip(KeyControl::f1), "Tecla original");
    EXPECT_EQ(originalItem.caption(KeyControl::f1), "Tecla original");
    EXPECT_EQ(originalItem.tooltip(KeyControl::knobPress), "Função original");
    EXPECT_EQ(originalItem.caption(KeyControl::knobPress), "Função original");
    EXPECT_EQ(CatalogItem(openApp).caption(KeyControl::f1), "App");
    // A caption can be shorter than the title: this one drops the part before the colon.
    EXPECT_EQ(CatalogItem(dictateHold).caption(KeyControl::f1), "Segurar para falar");
    EXPECT_EQ(CatalogItem(dictateHold).title(), "Ditar: segurar para falar");

    const CatalogItem throwLeft = WindowCommand::throwLeft;
    // The tooltip is the title, a full stop and a note where the entry has one. leftHalf has none,
    // so its tooltip equals its title.
    EXPECT_EQ(throwLeft.tooltip(KeyControl::f1),
              throwLeft.title() +
                  ". Jogar leva a janela à metade; apertar de novo muda para 1/3, 2/3 e depois para o outro "
                  "monitor.");
    const CatalogItem logOut = SystemCommand::logOut;
    EXPECT_EQ(logOut.tooltip(KeyControl::f1), logOut.title() + ". Pede confirmação antes de executar.");
    EXPECT_EQ(CatalogItem(WindowCommand::leftHalf).tooltip(KeyControl::f1),
              CatalogItem(WindowCommand::leftHalf).title());

    EXPECT_EQ(throwLeft.diagram()->arrow, HorizontalSide::left);
    EXPECT_EQ(CatalogItem(WindowCommand::throwRight).diagram()->arrow, HorizontalSide::right);
    // Read as origin and size in fractions of the screen, 0.25 + 0.5 + 0.25 and 0.2 + 0.6 + 0.2
    // both make 1, so the window sits in the middle. No arrow goes with it.
    EXPECT_EQ(CatalogItem(WindowCommand::center).diagram(),
              (WindowDiagramSpec{{0.25, 0.2, 0.5, 0.6}, std::nullopt}));
    EXPECT_EQ(CatalogItem(WindowCommand::leftHalf).diagram(),
              (WindowDiagramSpec{ScreenRegion::leftHalf(), std::nullopt}));
    EXPECT_FALSE(CatalogItem(WindowCommand::restore).diagram());
    // minimize is listed in the window section, but that alone does not bring a diagram.
    EXPECT_FALSE(CatalogItem(BuiltinAction::minimize).diagram());
    EXPECT_FALSE(originalItem.diagram());

    const CatalogSection& window = *ActionCatalog::section(ActionCategory::window);
    EXPECT_EQ(window.shownItems(false),
              std::vector<CatalogItem>(window.items.begin(), window.items.begin() + 7));
    EXPECT_EQ(window.shownItems(true), window.items);
    // Nine entries are shown in full even when folded, so the cut to seven applies to longer
    // sections such as window with its 28. The window entries serve here just to fill the list.
    const CatalogSection nine{ActionCategory::system,
                              std::vector<CatalogItem>(window.items.begin(), window.items.begin() + 9)};
    EXPECT_EQ(nine.shownItems(false), nine.items);
}

TEST_F(ActionCatalogTest, FilterIgnoresCaseAccentsAndSurroundingBlanks) {
    const std::vector<std::string> names = {"Ação rápida", "acao lenta", "Outra"};
    const auto keep = [&](std::string_view query) {
        return ActionCatalog::filter(names, query, [](const std::string& name) { return name; });
    };
    // Trimmed, this query is empty, and an empty query keeps the whole list in its order.
    EXPECT_EQ(keep("   "), names);
    EXPECT_EQ(keep(" ACAO "), (std::vector<std::string>{"Ação rápida", "acao lenta"}));
    // The blank inside the query counts: without case and accents it reads "acao l", which is
    // found in "acao lenta" but not in "acao rapida".
    EXPECT_EQ(keep("AÇÃO L"), (std::vector<std::string>{"acao lenta"}));
    EXPECT_EQ(keep("xyz"), std::vector<std::string>{});
}

} // namespace
} // namespace kestrune
