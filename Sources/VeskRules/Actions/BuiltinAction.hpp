#pragma once

#include "Platform/Values/EnumTable.hpp"

namespace kestrune {

// The built-in actions, stored by case name.
KESTRUNE_ENUM(BuiltinAction, missionControl, appWindows, showDesktop, spaceLeft, spaceRight, spotlight,
              screenshot, lockScreen, playPause, nextTrack, previousTrack, volumeUp, volumeDown, mute,
              brightnessUp, brightnessDown, copy, paste, cut, undo, redo, selectAll, back, forward,
              previousTab, nextTab, newTab, closeTab, reload, minimize, closeWindow, fullScreen, zoomIn,
              zoomOut);

} // namespace kestrune
