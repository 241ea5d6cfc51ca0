#pragma once

#include "Platform/Values/EnumTable.hpp"

namespace kestrune {

// The window commands an action can perform, stored by case name.
KESTRUNE_ENUM(WindowCommand, leftHalf, rightHalf, topHalf, bottomHalf, topLeft, topRight, bottomLeft,
              bottomRight, leftThird, centerThird, rightThird, leftTwoThirds, rightTwoThirds, maximize,
              almostMaximize, center, restore, nextDisplay, previousDisplay, throwLeft, throwRight, hideApp,
              quitApp);

} // namespace kestrune
