#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The tray panel's own texts; the rest it shares with the main window and the secondary screens.
struct MenuBarStrings {
    static TranslationTable table();
};

} // namespace kestrune
