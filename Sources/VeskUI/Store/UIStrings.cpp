#include "VeskUI/Store/UIStrings.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionsStrings.hpp"
#include "VeskUI/Design/DesignStrings.hpp"
#include "VeskUI/Design/MainStrings.hpp"
#include "VeskUI/Design/SecondaryStrings.hpp"
#include "VeskUI/Device/BatteryStrings.hpp"
#include "VeskUI/Help/HelpStrings.hpp"
#include "VeskUI/KeyColors/KeyColorStrings.hpp"
#include "VeskUI/Keyboard/KeyboardStrings.hpp"
#include "VeskUI/Knob/KnobAreaStrings.hpp"
#include "VeskUI/Lights/LightsStrings.hpp"
#include "VeskUI/MenuBar/MenuBarStrings.hpp"
#include "VeskUI/Presets/PresetsStrings.hpp"
#include "VeskUI/Profiles/ProfileStrings.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"
#include "VeskUI/Settings/SettingsStrings.hpp"
#include "VeskUI/Store/AppStoreStrings.hpp"

#include <array>
#include <mutex>

namespace kestrune {

std::span<const TranslationTable> UIStrings::tables() {
    // The areas' own tables take their places in this list as they are written: main window,
    // keyboard and profile editor come before the secondary areas.
    static const std::array tables = {
        MainStrings::table(),     KeyboardStrings::table(), ProfileStrings::table(),
        BatteryStrings::table(),  ActionsStrings::table(),  SecondaryStrings::table(),
        HelpStrings::table(),     SettingsStrings::table(), KnobAreaStrings::table(),
        KeyColorStrings::table(), LightsStrings::table(),   DesignStrings::table(),
        PresetsStrings::table(),  AppStoreStrings::table(), MenuBarStrings::table(),
        RoutinesStrings::table(),
    };
    return tables;
}

void UIStrings::bootstrap() {
    static std::once_flag registered;
    std::call_once(registered, [] { L10n::registerTablesAhead(tables()); });
}

} // namespace kestrune
