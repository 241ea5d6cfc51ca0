#pragma once

// Where the keyboard tab puts the drawn keyboard, the switch between functions and lights and the
// side panel, and how large it draws a key unit, for the size of the area below the header.

#include "Platform/Values/Rect.hpp"
#include "VeskUI/Design/FlowArrangement.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"

namespace kestrune {

struct MainWindowLayout {
    // The unit's bounds, in points: below it legends are unreadable, above it the drawing is coarse.
    static constexpr double minUnit = 24;
    static constexpr double maxUnit = 62;

    KeyboardMetrics metrics;
    Rect keyboardFrame;
    Rect switchFrame;
    Rect panelFrame;

    // Of the layout only its size in key units is read. `panelNeed` is the least height the side
    // panel shows its controls in: the keyboard gives way to it down to the smallest unit, and
    // the panel is never made lower than it, so that a low window scrolls rather than cut the
    // panel's last row.
    MainWindowLayout(ItemSize areaSize, const KeyboardLayout& layout, double panelNeed = 0);

    // The least height of the area that shows the panel whole at the smallest unit.
    static double leastHeight(const KeyboardLayout& layout, double panelNeed);

    bool operator==(const MainWindowLayout&) const = default;
};

} // namespace kestrune
