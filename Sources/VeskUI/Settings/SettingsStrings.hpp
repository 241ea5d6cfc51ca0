#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The settings area's texts: its pages (general, appearance, keyboard, permissions, import and
// export, about), the smooth-scrolling switch, the configuration problem's banner and card, the
// review of an imported configuration and the dictation settings.
struct SettingsStrings {
    static TranslationTable table();
};

} // namespace kestrune
