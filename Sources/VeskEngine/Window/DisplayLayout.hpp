#pragma once

#include "Platform/Values/Rect.hpp"

#include <cstdint>
#include <vector>

namespace kestrune {

// One screen as the desktop reports it, in a bottom-left-origin space (y grows upwards).
struct ScreenInfo {
    std::uint32_t id = 0;
    Rect frame;
    Rect visibleFrame; // without the panels and docks that reserve space on it

    bool operator==(const ScreenInfo&) const = default;
};

// The rectangle turned the other way up about a space `height` tall: a top-left origin becomes a
// bottom-left one, and back. Every space is flipped about the first screen's height.
Rect flippedVertically(const Rect& rect, double height);

// The same screen in window space: origin at the top-left corner of the first screen, y down.
struct DisplayLayout {
    std::uint32_t id = 0;
    Rect frame;
    Rect visibleFrame;

    // Flips every screen about the height of the first one, which the desktop lists first.
    static std::vector<DisplayLayout> layouts(const std::vector<ScreenInfo>& screens);

    bool operator==(const DisplayLayout&) const = default;
};

} // namespace kestrune
