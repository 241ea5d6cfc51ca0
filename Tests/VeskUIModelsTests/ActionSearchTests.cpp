/*
 * Tests how the action catalog is searched: the query is split into words, matched against titles
 * and keywords, limited to what the control supports, and grouped into sections. A helper flattens
 * the sections into "category: identifier" strings, so one comparison checks both the entry and
 * the section it appears in. The language in force affects which titles match, so the fixture
 * fixes Portuguese and one test switches to English.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionCatalog.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// "system: builtin.screenshot" for every entry found, in order.
std::vector<std::string> found(std::string_view query, KeyControl control) {
    std::vector<std::string> entries;
    for (const CatalogSection& section : ActionCatalog::search(query, control)) {
        for (const CatalogItem& item : section.items) {
            entries.push_back(std::string(rawValue(section.category)) + ": " + item.id());
        }
    }
    return entries;
}

// Compares the whole string, so an entry listed under another category counts as not found.
bool contains(const std::vector<std::string>& entries, std::string_view entry) {
    return std::ranges::find(entries, entry) != entries.end();
}

// Keeps Portuguese in force for the whole test body; the titles that match in the language in
// force only depend on it.
class ActionSearchTest : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(ActionSearchTest, FindsByTitlesInThreeLanguagesAndByKeywords) {
    struct Case {
        std::string_view query;
        KeyControl control;
        std::string_view entry;
        bool isFound;
    };
    // All words must match: "tela cheia" finds full screen but not show desktop, which "tela"
    // alone does find. Case and accents do not matter, as "musica" and "inserir TEXTO" show, and
    // extra spaces are ignored. The same word can give different results per control: "segurar"
    // offers the knob hold on F1 but not on the knob press, and "ditado" loses only the hold mode
    // there.
    const Case cases[] = {
        {"print", KeyControl::f1, "system: builtin.screenshot", true},
        {"musica", KeyControl::f1, "media: builtin.playPause", true},
        {"hotkey", KeyControl::f1, "shortcut: shortcut", true},
        {"siri", KeyControl::f1, "automation: runShortcut", true},
        {"Lock screen", KeyControl::f1, "system: builtin.lockScreen", true},
        {"captura de pantalla", KeyControl::f1, "system: builtin.screenshot", true},
        {"Cerrar ventana", KeyControl::f1, "window: builtin.closeWindow", true},
        {"Log out", KeyControl::f1, "system: system.logOut", true},
        // A plain entry is found by its title in the language in force only.
        {"Insert text", KeyControl::f1, "automation: typeText", false},
        {"inserir TEXTO", KeyControl::f1, "automation: typeText", true},
        {"tela cheia", KeyControl::f1, "window: builtin.fullScreen", true},
        {"tela cheia", KeyControl::f1, "system: builtin.showDesktop", false},
        {"tela", KeyControl::f1, "system: builtin.showDesktop", true},
        {"segurar", KeyControl::f1, "hold: holdKnobFunction", true},
        {"segurar", KeyControl::knobPress, "hold: holdKnobFunction", false},
        {"ditado", KeyControl::f1, "dictation: dictateHold", true},
        {"ditado", KeyControl::knobPress, "dictation: dictateHold", false},
        {"ditado", KeyControl::knobPress, "dictation: dictateToggle", true},
        {"  ditar   um  ", KeyControl::f1, "dictation: dictateToggle", true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(contains(found(test.query, test.control), test.entry), test.isFound)
            << test.query << " / " << rawValue(test.control) << " / " << test.entry;
    }
}

TEST_F(ActionSearchTest, ABlankQueryFindsNothingAndTheEnglishInterfaceFindsEnglishTitles) {
    // A blank query gives no sections at all; it does not list the whole catalog.
    EXPECT_TRUE(ActionCatalog::search("", KeyControl::f1).empty());
    EXPECT_TRUE(ActionCatalog::search("   ", KeyControl::f1).empty());
    EXPECT_TRUE(ActionCatalog::search("zzqx", KeyControl::f1).empty());
    // Only a plain space separates words: a tab belongs to the word.
    EXPECT_TRUE(ActionCatalog::search("tela\tcheia", KeyControl::f1).empty());

    // Takes over from the fixture's language for the rest of the test. The same query finds
    // nothing for this entry under Portuguese in the table above.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_TRUE(contains(found("Insert text", KeyControl::f1), "automation: typeText"));
    EXPECT_EQ(ActionCatalog::search("Insert text", KeyControl::f1).front().category,
              ActionCategory::automation);
}

TEST_F(ActionSearchTest, TitlesStartingWithTheFirstWordLeadTheirSection) {
    const auto sections = ActionCatalog::search("mesa", KeyControl::f1);
    // The projection compares each section's category. The assertion that follows has to stop the
    // test if the section is missing, because the iterator is dereferenced right after it.
    const auto system = std::ranges::find(sections, ActionCategory::system, &CatalogSection::category);
    ASSERT_NE(system, sections.end());
    const auto& items = system->items;
    // Stops the test before the indexing below could read past the end of a short result.
    ASSERT_GE(items.size(), 4u);
    // Entries whose title begins with the searched word are moved ahead of those that match it
    // elsewhere.
    EXPECT_EQ(items[0], CatalogItem(BuiltinAction::spaceLeft));
    EXPECT_EQ(items[1], CatalogItem(BuiltinAction::spaceRight));
    // The rest keep the catalog's order.
    const auto at = [&](BuiltinAction action) {
        // Gives the position of an entry within the results; one that is absent yields the size,
        // which is past every real position.
        return std::ranges::find(items, CatalogItem(action)) - items.begin();
    };
    EXPECT_LT(at(BuiltinAction::missionControl), at(BuiltinAction::showDesktop));
    // Fewer items than the full section shows that the search filters and does not merely reorder.
    EXPECT_LT(items.size(), ActionCatalog::section(ActionCategory::system)->items.size());
    // Both words have to match the same entry: "mesa" and "tela" do, but replacing "tela" with
    // "cheia" makes the whole match fail.
    EXPECT_TRUE(ActionCatalog::matches(BuiltinAction::showDesktop, std::vector<std::string>{"mesa", "tela"}));
    EXPECT_FALSE(
        ActionCatalog::matches(BuiltinAction::showDesktop, std::vector<std::string>{"mesa", "cheia"}));
}

// Uses no fixture, because the word lists are asked for without setting a language. The exact
// counts mean that adding or removing a keyword for these entries has to be matched here.
TEST(CatalogKeywordsTests, EntriesWithoutKeywordsHaveNone) {
    EXPECT_EQ(CatalogKeywords::words(BuiltinAction::screenshot).size(), 5u);
    EXPECT_TRUE(CatalogKeywords::words(BuiltinAction::copy).empty());
    EXPECT_TRUE(CatalogKeywords::words(WindowCommand::leftHalf).empty());
    EXPECT_EQ(CatalogKeywords::words(CatalogPlainItem::showKeyGuide).size(), 7u);
}

} // namespace
} // namespace kestrune
