/*
 * Answers where each settings card stands and how each page looks from two constant tables indexed
 * by enum value. The lists of a page's cards are filtered from all sections through placeOf, so
 * moving a card takes a change to its table row alone. The sidebar rules work on the same page
 * enum and rely on its order to step between pages.
 */
#include "VeskUI/Settings/SettingsPlaces.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

// Row n belongs to the section with value n, so the rows must follow the declaration order of
// SettingsSection; the trailing names are only comments. A row too many fails to compile, but a
// missing one would leave the last section with a zero-valued place.
constexpr std::array<SettingsPlace, enumCount<SettingsSection>> settingsSectionPlaces{{
    {SettingsPage::general, SettingsSlot::top},         // configurationProblem
    {SettingsPage::keyboard, SettingsSlot::leading},    // device
    {SettingsPage::keyboard, SettingsSlot::leading},    // permissions
    {SettingsPage::keyboard, SettingsSlot::trailing},   // dictation
    {SettingsPage::appearance, SettingsSlot::leading},  // appearance
    {SettingsPage::appearance, SettingsSlot::leading},  // language
    {SettingsPage::appearance, SettingsSlot::trailing}, // keyboardColors
    {SettingsPage::general, SettingsSlot::leading},     // general
    {SettingsPage::general, SettingsSlot::trailing},    // configuration
    {SettingsPage::general, SettingsSlot::trailing},    // about
}};

struct SettingsPageLook {
    std::string_view title;
    std::string_view symbolName;
    int firstColumnWidth;
    bool showsSectionHeadings;
};

// Indexed by the value of SettingsPage, so the rows must keep that enum's order.
constexpr std::array<SettingsPageLook, enumCount<SettingsPage>> settingsPageLooks{{
    {"Teclado", "keyboard.fill", 444, true},
    {"Aparência", "circle.lefthalf.filled", 310, false},
    {"Geral", "gearshape.fill", 444, true},
}};

const SettingsPageLook& settingsPageLook(SettingsPage page) {
    return settingsPageLooks[static_cast<std::size_t>(page)];
}

} // namespace

SettingsPlace placeOf(SettingsSection section) {
    return settingsSectionPlaces[static_cast<std::size_t>(section)];
}

std::vector<SettingsSection> sections(SettingsPage page) {
    std::vector<SettingsSection> found;
    // Filtering keeps the enum's order: the keyboard page yields device, permissions, dictation.
    std::ranges::copy_if(allCases<SettingsSection>(), std::back_inserter(found),
                         [page](SettingsSection section) { return placeOf(section).page == page; });
    return found;
}

std::vector<SettingsSection> sections(SettingsPage page, SettingsSlot slot) {
    std::vector<SettingsSection> found;
    std::ranges::copy_if(
        allCases<SettingsSection>(), std::back_inserter(found),
        [&](SettingsSection section) { return placeOf(section) == SettingsPlace{page, slot}; });
    return found;
}

std::string_view title(SettingsPage page) {
    return settingsPageLook(page).title;
}

std::string_view symbolName(SettingsPage page) {
    return settingsPageLook(page).symbolName;
}

int firstColumnWidth(SettingsPage page) {
    return settingsPageLook(page).firstColumnWidth;
}

bool showsSectionHeadings(SettingsPage page) {
    return settingsPageLook(page).showsSectionHeadings;
}

bool SettingsSidebarRules::needsAttention(SettingsPage page, const AppStatus& status,
                                          bool hasConfigurationProblem) {
    switch (page) {
    case SettingsPage::keyboard:
        return !status.missingPermissions().empty();
    case SettingsPage::appearance:
        return false;
    case SettingsPage::general:
        return hasConfigurationProblem;
    }
    // Reached only by a value outside the enumerators, as every case above returns.
    return false;
}

SettingsPage SettingsSidebarRules::stepped(SettingsPage page, int step) {
    const int last = static_cast<int>(enumCount<SettingsPage>) - 1;
    // The sum is taken as int so that a step back from the first page can go below zero before it
    // is clamped. With three pages last is 2: page 0 with step -1 stays 0, and page 2 with step 1
    // stays 2.
    return static_cast<SettingsPage>(std::clamp(static_cast<int>(page) + step, 0, last));
}

} // namespace kestrune
