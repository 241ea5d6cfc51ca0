#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The tray panel's texts.
struct MenuBarStrings {
    static TranslationTable table();
};

} // namespace kestrune
