#pragma once

// Where each card of the settings stands: its page and its place on the page, the pages' titles
// and symbols, and what the sidebar decides about them (which page needs attention, where an arrow
// key leads).

#include "Platform/Values/EnumTable.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskUI/Services/WindowPlaces.hpp"

#include <string_view>
#include <vector>

namespace kestrune {

// In the order in which the cards of one place stand.
KESTRUNE_ENUM(SettingsSection, configurationProblem, device, permissions, dictation, appearance, language,
              keyboardColors, general, configuration, about);

// Full width on top, the first column and the second.
KESTRUNE_ENUM(SettingsSlot, top, leading, trailing);

struct SettingsPlace {
    SettingsPage page;
    SettingsSlot slot;

    bool operator==(const SettingsPlace&) const = default;
};

SettingsPlace placeOf(SettingsSection section);
// The page's cards in section order, all of them or those of one place.
std::vector<SettingsSection> sections(SettingsPage page);
std::vector<SettingsSection> sections(SettingsPage page, SettingsSlot slot);

// The Portuguese title, the translation key.
std::string_view title(SettingsPage page);
std::string_view symbolName(SettingsPage page);
// The first column is narrower beside the appearance page's wide keyboard colours.
int firstColumnWidth(SettingsPage page);
// The appearance page's cards go without their title rows.
bool showsSectionHeadings(SettingsPage page);

struct SettingsSidebarRules {
    // The keyboard page while a permission is missing, the general page while the configuration
    // file could not be used; never the appearance page.
    static bool needsAttention(SettingsPage page, const AppStatus& status, bool hasConfigurationProblem);
    // One page forward or back, held at the first and the last page.
    static SettingsPage stepped(SettingsPage page, int step);
};

} // namespace kestrune
