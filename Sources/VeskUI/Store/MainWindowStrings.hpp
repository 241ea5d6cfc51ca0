#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The main window's own texts: its header, pause control, failure toast and configuration panel.
// The window sits above the store, whose ordered list registers every table, so the window's table
// lives beside that list.
struct MainWindowStrings {
    static TranslationTable table();
};

} // namespace kestrune
