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

    // Of the layout only its size in key units is read.
    MainWindowLayout(ItemSize areaSize, const KeyboardLayout& layout);

    bool operator==(const MainWindowLayout&) const = default;
};

} // namespace kestrune
