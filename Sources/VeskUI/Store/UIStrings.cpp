/*
 * Collects the interface's translation tables in one fixed order and hands that list to the
 * translator. bootstrap() takes the list from tables() inside a once flag, so whichever caller
 * comes first does the registration.
 */
#include "VeskUI/Store/UIStrings.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionsStrings.hpp"
#include "VeskUI/Design/DesignStrings.hpp"
#include "VeskUI/Device/DeviceStrings.hpp"
#include "VeskUI/Floating/FloatingStrings.hpp"
#include "VeskUI/Help/HelpStrings.hpp"
#include "VeskUI/KeyColors/KeyColorsStrings.hpp"
#include "VeskUI/Keyboard/KeyboardStrings.hpp"
#include "VeskUI/Knob/KnobAreaStrings.hpp"
#include "VeskUI/Lights/LightsStrings.hpp"
#include "VeskUI/MenuBar/MenuBarStrings.hpp"
#include "VeskUI/Onboarding/OnboardingStrings.hpp"
#include "VeskUI/Presets/PresetsStrings.hpp"
#include "VeskUI/Profiles/ProfilesStrings.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"
#include "VeskUI/Services/ServicesStrings.hpp"
#include "VeskUI/Settings/SettingsStrings.hpp"
#include "VeskUI/Store/AppStoreStrings.hpp"
#include "VeskUI/Store/MainWindowStrings.hpp"

#include <array>
#include <mutex>

namespace kestrune {

// Position is priority: a key held by both the design table and the routines table takes its text
// from the design table, which stands first. A new area's table has to be added here to be
// registered.
std::span<const TranslationTable> UIStrings::tables() {
    // The kit's table, then the main window's and its frame's, then the areas'. Every table holds the
    // texts its part shows, and two tables that share a key translate it alike.
    static const std::array tables = {
        DesignStrings::table(),    MainWindowStrings::table(), ServicesStrings::table(),
        KeyboardStrings::table(),  ProfilesStrings::table(),   DeviceStrings::table(),
        ActionsStrings::table(),   OnboardingStrings::table(), FloatingStrings::table(),
        HelpStrings::table(),      SettingsStrings::table(),   KnobAreaStrings::table(),
        KeyColorsStrings::table(), LightsStrings::table(),     PresetsStrings::table(),
        AppStoreStrings::table(),  MenuBarStrings::table(),    RoutinesStrings::table(),
    };
    // The array is static, built on the first call, so the span stays valid for the rest of the
    // process.
    return tables;
}

void UIStrings::bootstrap() {
    static std::once_flag registered;
    // If the registration throws, the flag stays unset and the next call tries again.
    std::call_once(registered, [] { L10n::registerTablesAhead(tables()); });
}

} // namespace kestrune
