#pragma once

// Where the floating panels go: pure rules over the screens' rectangles (y grows downwards), so
// that they are checked without a display.

#include "Platform/Values/Rect.hpp"

#include <cstddef>
#include <optional>
#include <span>

namespace kestrune {

struct ScreenArea {
    Rect frame;
    // Without the desktop's panels and docks.
    Rect visibleFrame;

    bool operator==(const ScreenArea&) const = default;
};

namespace FloatingPlacement {

// Transparent room around every panel's card for its shadow.
inline constexpr double shadowMargin = 30;

// The screen the user works on: the one under the pointer, else the primary one, else the first.
// None without screens.
std::optional<Rect> workingArea(std::span<const ScreenArea> screens, std::optional<std::size_t> primary,
                                double pointerX, double pointerY);

// Centred horizontally, the card's lower edge `verticalFraction` of the height above the bottom of
// `area` (the transparent margin hangs below it). Without an area: at the origin.
Rect headsUpFrame(const std::optional<Rect>& area, double width, double height, double verticalFraction,
                  double margin = shadowMargin);

// The dictation card, always 452 × 340, centred at the top: its margin reaches 16 above the area
// (the card itself 14 below the top). Without an area: at the origin.
Rect dictationFrame(const std::optional<Rect>& area);
inline constexpr double dictationWidth = 452;
inline constexpr double dictationHeight = 340;

// The key guide, its centre at 58 % of the height above the bottom; centred horizontally but kept
// on the screen, its shadow margin allowed over the edge; a guide wider than that starts there.
Rect keyGuideFrame(const std::optional<Rect>& area, double width, double height);

} // namespace FloatingPlacement
} // namespace kestrune
