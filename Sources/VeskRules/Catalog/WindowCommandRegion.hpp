#pragma once

// Where each window command puts the focused window, and what its picture in the picker shows.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Catalog/ScreenRegion.hpp"
#include "VeskRules/Catalog/WindowCommand.hpp"

#include <optional>

namespace kestrune {

// The side a window is thrown to.
KESTRUNE_ENUM(HorizontalSide, left, right);

// The region a command places the window in: the named region of a placement command, `full` for
// maximize, `almostFull` for almost maximize, and the half where a throw starts. None for the
// commands that keep the window's size or do not place it in a fixed part of the screen (center,
// restore, the display moves, hide and quit).
std::optional<ScreenRegion> region(WindowCommand command);

// The region the command's picture shows: `centered` for center, else the command's region.
std::optional<ScreenRegion> diagramRegion(WindowCommand command);

// The side of a throw; none for every other command.
std::optional<HorizontalSide> throwDirection(WindowCommand command);

} // namespace kestrune
