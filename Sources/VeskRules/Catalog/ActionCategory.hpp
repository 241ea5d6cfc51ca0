#pragma once

#include "Platform/Values/EnumTable.hpp"

namespace kestrune {

// The twelve groups of the action picker, in the picker's order. Window and system commands are
// listed under `window` and `system`. Titles and symbols are in `ActionCatalog`.
KESTRUNE_ENUM(ActionCategory, basic, shortcut, open, automation, system, media, edit, navigation, window,
              knob, hold, dictation);

} // namespace kestrune
