#pragma once

// The heads-up surface on GNOME Shell, which focuses every new window and offers no layer
// surfaces: our extension in the Shell draws the picture as chrome above every window, which
// takes neither the keyboard focus nor the pointer (the overlay commands of packaging/dbus/).
// Main thread only.

#include "Platform/Overlay/HeadsUpSurface.hpp"

#include <chrono>
#include <memory>

namespace kestrune {

class DesktopBridge;

class GnomeOverlaySurface final : public HeadsUpSurface {
public:
    // The largest picture the extension takes, in device pixels: a side, and the whole.
    static constexpr int largestSide = 4096;
    static constexpr int largestPixels = 4 * 1024 * 1024;
    // How long a show waits for the extension's answer.
    static constexpr std::chrono::milliseconds patience{1000};

    explicit GnomeOverlaySurface(std::shared_ptr<DesktopBridge> bridge);
    // Takes away what shows.
    ~GnomeOverlaySurface() override;
    GnomeOverlaySurface(const GnomeOverlaySurface&) = delete;
    GnomeOverlaySurface& operator=(const GnomeOverlaySurface&) = delete;

    // False, and nothing shows, when the extension does not poll, refuses the picture, or
    // does not answer within `patience` (some 20 ms for a card of 720×240); a picture larger than
    // the bound, or whose pixels do not fill it, is refused without asking. A picture that
    // replaces one showing is not waited for.
    bool show(const OverlayImage& image, const Rect& frame) override;
    // Kept for the next show while nothing shows; the extension is not waited for.
    void setOpacity(double alpha) override;
    void hide() override;

private:
    std::shared_ptr<DesktopBridge> bridge_;
    double alpha_ = 1;
    bool shown_ = false;
};

} // namespace kestrune
