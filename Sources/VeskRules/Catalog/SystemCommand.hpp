#pragma once

#include "Platform/Values/EnumTable.hpp"

namespace kestrune {

// The system commands an action can perform, stored by case name.
KESTRUNE_ENUM(SystemCommand, sleepMac, displayOff, toggleKeepAwake, logOut, switchUser, launchpad,
              controlCenter, notificationCenter, emojiPalette, nextInputSource, toggleDock, toggleHiddenFiles,
              emptyTrash, newFileHere, pickScreenColor, searchSelectionOnGoogle, pastePlainText,
              cleanCopiedURL);

} // namespace kestrune
