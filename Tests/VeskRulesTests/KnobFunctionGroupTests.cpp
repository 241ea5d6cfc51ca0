/*
 * Checks how knob functions are sorted into groups, titled, searched and given other options.
 * group maps a function to its group and functions lists a group's members, so the two must agree
 * in both directions. Titles and hints come out in the language in force when they are asked for,
 * which the tests set with a LanguageScope that lasts to the end of the test body.
 */
#include "VeskRules/Knob/KnobFunctionGroup.hpp"
#include "VeskRules/L10n.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using FunctionKind = KnobFunctionKind;
using Group = KnobFunctionGroup;

TEST(KnobFunctionGroupTests, EveryFunctionButTheCustomPairHasOneGroup) {
    struct Case {
        KnobFunction function;
        std::optional<Group> group;
    };
    const Case cases[] = {
        {KnobFunction::switchTabs(TabSwitchStyle::control), Group::navigation},
        {KnobFunction::textCursor(TextUnit::word), Group::text},
        {KnobFunction::selectText(TextUnit::word), Group::text},
        {KnobFunction::of(FunctionKind::page), Group::scrollZoom},
        {KnobFunction::of(FunctionKind::lightBrightness), Group::lights},
        {KnobFunction::of(FunctionKind::brushSize), Group::creation},
        {KnobFunction::customPair({}, {}), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(group(c.function), c.group) << rawValue(c.function.kind());
    }
    // Goes the other way, from each group to its functions. The custom pair can't be listed
    // anywhere, since its empty group would differ from g. The total catches a function that is
    // left out or listed twice, so it has to change along with the lists.
    std::size_t listed = 0;
    for (const Group g : allCases<Group>()) {
        for (const KnobFunction& function : functions(g)) {
            EXPECT_EQ(group(function), g);
            ++listed;
        }
    }
    EXPECT_EQ(listed, 18U);
}

TEST(KnobFunctionGroupTests, GroupsByRawValueWithTranslatedTitles) {
    // The lookup is case-sensitive: the stored form is "media".
    EXPECT_EQ(fromRaw<Group>("Media"), std::nullopt);
    EXPECT_EQ(fromRaw<Group>("media"), Group::media);
    EXPECT_EQ(symbolName(Group::navigation), "safari");
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(title(Group::media), "Multimedia");
    EXPECT_EQ(title(Group::scrollZoom), "Desplazamiento y zoom");
    EXPECT_EQ(L10n::tr(knobCustomSection), "Personalizado");
}

TEST(KnobFunctionGroupTests, OptionsChangeOnlyWhereTheyExist) {
    const KnobFunction volume = KnobFunction::of(FunctionKind::volume);
    // An option the function doesn't have is ignored and the function comes back unchanged, so
    // callers needn't check the kind first.
    EXPECT_EQ(withTabStyle(volume, TabSwitchStyle::control), volume);
    EXPECT_EQ(withTabStyle(KnobFunction::switchTabs(TabSwitchStyle::brackets), TabSwitchStyle::control),
              KnobFunction::switchTabs(TabSwitchStyle::control));
    EXPECT_EQ(withTextUnit(KnobFunction::selectText(TextUnit::character), TextUnit::word),
              KnobFunction::selectText(TextUnit::word));
    EXPECT_EQ(withTextUnit(KnobFunction::switchTabs(TabSwitchStyle::control), TextUnit::word),
              KnobFunction::switchTabs(TabSwitchStyle::control));
    // The kind leaves options out: the two tab styles are one kind although the functions compare
    // unequal. Moving and selecting by word stay two kinds although they share the unit.
    EXPECT_TRUE(isSameKind(KnobFunction::switchTabs(TabSwitchStyle::brackets),
                           KnobFunction::switchTabs(TabSwitchStyle::control)));
    EXPECT_TRUE(
        isSameKind(KnobFunction::customPair({}, {}), KnobFunction::customPair(KeyCombo{}, KeyCombo{})));
    EXPECT_FALSE(
        isSameKind(KnobFunction::textCursor(TextUnit::word), KnobFunction::selectText(TextUnit::word)));
}

TEST(KnobFunctionGroupTests, HintsAndSearchTerms) {
    EXPECT_EQ(hint(KnobFunction::of(FunctionKind::volume)), std::nullopt);
    const KnobFunction pair = KnobFunction::customPair({}, {});
    EXPECT_EQ(sourceHint(pair), std::nullopt);
    // The title comes first in Portuguese, English and Spanish, then the keywords. Repeats are
    // kept, so "personalizado" appears twice.
    EXPECT_EQ(searchTerms(pair), (std::vector<std::string>{"Par de atalhos", "Pair of shortcuts",
                                                           "Par de atajos", "personalizado", "custom",
                                                           "atalho", "shortcut", "atajo", "personalizado"}));
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(hint(KnobFunction::of(FunctionKind::page)), "Moves up and down one whole page at a time.");
    // Zoom reads the same in the three languages, and its title still fills the first three places
    // instead of shrinking to one.
    const std::vector<std::string> zoom = searchTerms(KnobFunction::of(FunctionKind::zoom));
    EXPECT_EQ(std::vector<std::string>(zoom.begin(), zoom.begin() + 3),
              (std::vector<std::string>{"Zoom", "Zoom", "Zoom"}));
}

} // namespace
} // namespace kestrune
