/*
 * Checks which knob functions the picker offers, and in what order, for a search text and
 * optionally for the cycle that a function would join. Sections come in group order with the
 * custom pair last; a query narrows them by its words, and a cycle takes away the kinds it already
 * has until, at twelve modes, nothing is left. The helpers flatten sections into plain lists so
 * that whole results can be compared. Titles and keywords come from the string tables, so the
 * fixture loads these and sets the interface language first.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Knob/KnobFunctionPicking.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using FunctionKind = KnobFunctionKind;

// A group with nothing to offer is left out instead of appearing empty, so this list also tells
// which groups have dropped out.
std::vector<std::string> sectionIDs(const std::vector<KnobPickerSection>& sections) {
    std::vector<std::string> all;
    for (const KnobPickerSection& section : sections) {
        all.push_back(section.id());
    }
    return all;
}

// Keeps the order of the sections and the order inside each, so comparisons of the result also
// check the sorting.
std::vector<KnobFunction> functionsOf(const std::vector<KnobPickerSection>& sections) {
    std::vector<KnobFunction> all;
    for (const KnobPickerSection& section : sections) {
        all.insert(all.end(), section.functions.begin(), section.functions.end());
    }
    return all;
}

bool has(const std::vector<KnobFunction>& functions, const KnobFunction& function) {
    return std::ranges::find(functions, function) != functions.end();
}

// Each function becomes a mode with an identifier of its own, which lets the same function appear
// several times in one cycle.
KnobRotation cycleOf(const std::vector<KnobFunction>& functions) {
    SequenceUuidGenerator ids;
    std::vector<KnobMode> modes;
    for (const KnobFunction& function : functions) {
        modes.push_back(KnobMode::suggested(function, ids));
    }
    return KnobRotation::cycle(std::move(modes));
}

class KnobFunctionPickingTest : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }
    // GoogleTest creates a new fixture object for each test, and this member lives as long as that
    // object, so the language is set before SetUp and through the whole test body.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(KnobFunctionPickingTest, ABlankQueryOffersEveryGroupThenTheCustomPair) {
    const std::vector<std::string> everyGroup = {"scrollZoom", "navigation", "text",     "media",
                                                 "system",     "lights",     "creation", "custom"};
    // Tabs and line breaks count as blank when the query holds nothing else, although a tab
    // between two words does not separate them.
    for (std::string_view blank : {"", "   ", " \t\n "}) {
        const auto sections = KnobFunctionPicking::sections(blank);
        EXPECT_EQ(sectionIDs(sections), everyGroup);
        // Has to stop the test on failure, since the loop below indexes the first seven sections.
        ASSERT_EQ(sections.size(), 8u);
        for (std::size_t index = 0; index < 7; ++index) {
            const auto listed = functions(allCases<KnobFunctionGroup>()[index]);
            EXPECT_EQ(sections[index].functions, std::vector<KnobFunction>(listed.begin(), listed.end()));
        }
        EXPECT_FALSE(sections.back().group);
        EXPECT_EQ(sections.back().functions,
                  std::vector<KnobFunction>{KnobFunction::customPair(KeyCombo{}, KeyCombo{})});
        // Ties the picker to the enumeration: a new kind that is put into no group makes this
        // count fail.
        EXPECT_EQ(functionsOf(sections).size(), enumCount<KnobFunctionKind>);
    }
}

TEST_F(KnobFunctionPickingTest, QueriesMatchEveryWordInAnyLanguageCaseAndAccentAside) {
    const auto zoom = KnobFunctionPicking::sections("zoom");
    EXPECT_FALSE(zoom.empty());
    EXPECT_EQ(KnobFunctionPicking::sections("  ZOOM  "), zoom);
    EXPECT_EQ(KnobFunctionPicking::sections("Zóom"), zoom);

    const auto tabs = KnobFunctionPicking::sections("trocar aba");
    // Both words have to match the same function; their order does not matter, as the reversed
    // query shows.
    EXPECT_EQ(functionsOf(tabs),
              std::vector<KnobFunction>{KnobFunction::switchTabs(TabSwitchStyle::brackets)});
    EXPECT_EQ(KnobFunctionPicking::sections("aba trocar"), tabs);
    // A tab is no separator: the two words with a tab between are one word, found nowhere.
    EXPECT_TRUE(KnobFunctionPicking::sections("trocar\taba").empty());
    // English and Spanish keywords and titles in a Portuguese interface.
    EXPECT_TRUE(
        has(functionsOf(KnobFunctionPicking::sections("undo")), KnobFunction::of(FunctionKind::undoRedo)));
    EXPECT_TRUE(
        has(functionsOf(KnobFunctionPicking::sections("dibujo")), KnobFunction::of(FunctionKind::brushSize)));
    // The hints are not searched.
    EXPECT_TRUE(KnobFunctionPicking::sections("gerenciador").empty());
}

TEST_F(KnobFunctionPickingTest, TitlesStartingWithTheFirstWordComeFirstInTheirGroup) {
    const auto sections = KnobFunctionPicking::sections("p");
    ASSERT_FALSE(sections.empty());
    ASSERT_EQ(sections.front().id(), "scrollZoom");
    const auto& found = sections.front().functions;
    EXPECT_EQ(found.front(), KnobFunction::of(FunctionKind::page));
    const auto group = functions(KnobFunctionGroup::scrollZoom);
    // The expected tail is the group's own order, reduced to what the query found. This checks
    // that titles not starting with the letter keep their order, without fixing which ones match.
    std::vector<KnobFunction> rest;
    std::ranges::copy_if(group, std::back_inserter(rest), [&](const KnobFunction& function) {
        return function != KnobFunction::of(FunctionKind::page) && has(found, function);
    });
    EXPECT_EQ(std::vector<KnobFunction>(found.begin() + 1, found.end()), rest);
    EXPECT_TRUE(has(rest, KnobFunction::of(FunctionKind::zoom)));
}

TEST_F(KnobFunctionPickingTest, ACycleIsOfferedOnlyTheKindsItLacksUntilItIsFull) {
    // Gives an empty list when the section is missing. The custom section has no group, so it can
    // never be taken for this one.
    const auto navigation = [](const std::vector<KnobPickerSection>& sections) {
        const auto found = std::ranges::find(sections, std::optional(KnobFunctionGroup::navigation),
                                             &KnobPickerSection::group);
        return found == sections.end() ? std::vector<KnobFunction>{} : found->functions;
    };
    // The cycle holds tabs with the control style while the picker offers the brackets style. It
    // still disappears, because the kind decides and not the whole function.
    const auto withTabs =
        KnobFunctionPicking::sections("", cycleOf({KnobFunction::switchTabs(TabSwitchStyle::control)}));
    EXPECT_EQ(navigation(withTabs), (std::vector<KnobFunction>{KnobFunction::of(FunctionKind::history),
                                                               KnobFunction::of(FunctionKind::listItems)}));

    // The same holds for text units: a cursor moving by word removes the cursor entry, while
    // selecting text is another kind and stays.
    const auto withCursor =
        KnobFunctionPicking::sections("", cycleOf({KnobFunction::textCursor(TextUnit::word)}));
    const auto text = std::ranges::find(withCursor, std::string("text"), &KnobPickerSection::id);
    ASSERT_NE(text, withCursor.end());
    EXPECT_EQ(text->functions, (std::vector<KnobFunction>{KnobFunction::selectText(TextUnit::character),
                                                          KnobFunction::of(FunctionKind::undoRedo)}));

    // With every media kind in use the whole section goes. The custom pair is in the cycle too and
    // is still offered, since it may be repeated with other keys.
    const auto media = functions(KnobFunctionGroup::media);
    std::vector<KnobFunction> full(media.begin(), media.end());
    full.push_back(KnobFunctionPicking::customPair());
    const auto withoutMedia = KnobFunctionPicking::sections("", cycleOf(full));
    EXPECT_EQ(sectionIDs(withoutMedia), (std::vector<std::string>{"scrollZoom", "navigation", "text",
                                                                  "system", "lights", "creation", "custom"}));

    // The limit counts modes, not kinds: eleven custom pairs leave the picker open, and the
    // twelfth closes it even for kinds the cycle lacks.
    std::vector<KnobFunction> eleven(11, KnobFunctionPicking::customPair());
    EXPECT_FALSE(KnobFunctionPicking::sections("", cycleOf(eleven)).empty());
    eleven.push_back(KnobFunctionPicking::customPair());
    EXPECT_TRUE(KnobFunctionPicking::sections("", cycleOf(eleven)).empty());
}

} // namespace
} // namespace kestrune
