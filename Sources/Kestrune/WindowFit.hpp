#pragma once

// How the main window fits a screen: its least size and its place, from the free area of the
// screen (without panels and docks) and the frame the window manager draws around it. Sizes and
// places are the content's, inside the frame.

#include "Platform/Values/Rect.hpp"

namespace kestrune {

struct FrameMargins {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const FrameMargins&) const = default;
};

struct WindowFit {
    // What the window manager is taken to draw before it has framed the window: a title bar and
    // thin edges.
    static constexpr FrameMargins assumedFrame{2, 32, 2, 2};

    // The least content size: the one the layout is made for, less what would put the frame past
    // the free area; the content scrolls below it.
    static Rect fittedMinimum(Rect laidOut, Rect available, FrameMargins frame);
    // The content's place: `content` cut to the free area with its frame, and moved in so that
    // the frame lies inside it; centred on it when `centres`.
    static Rect fittedPlace(Rect content, Rect available, FrameMargins frame, bool centres);
};

} // namespace kestrune
