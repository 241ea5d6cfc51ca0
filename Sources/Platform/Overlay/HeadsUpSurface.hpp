#pragma once

// Where a heads-up display is drawn on a desktop that would focus an ordinary new window: a
// surface above every window that takes neither the keyboard focus, nor a tile, nor the pointer,
// so that keys sent while it shows reach the app in front. Main thread only.

#include "Platform/Overlay/OverlayImage.hpp"
#include "Platform/Values/Rect.hpp"

namespace kestrune {

class HeadsUpSurface {
public:
    virtual ~HeadsUpSurface() = default;

    // Shows `image` with its top-left corner at `frame`'s, in the desktop's logical coordinates
    // (`frame` has the image's logical size), or replaces what shows; false when the desktop
    // refused the surface, so that the caller can fall back to a window of its own.
    virtual bool show(const OverlayImage& image, const Rect& frame) = 0;
    // The alpha the whole surface is drawn with, 0 to 1.
    virtual void setOpacity(double alpha) = 0;
    virtual void hide() = 0;
};

} // namespace kestrune
