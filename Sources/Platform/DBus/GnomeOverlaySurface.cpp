#include "Platform/DBus/GnomeOverlaySurface.hpp"

#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Logging/Log.hpp"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// What goes out without waiting, as a fade or a turning knob sends it: a newer one of a kind
// replaces one not yet handed to the extension. A picture is a kind of its own, so that an opacity
// never replaces it.
const std::string pictureKind = "overlay-picture";
const std::string changeKind = "overlay";

bool fitsTheBound(const OverlayImage& image) {
    return !image.isEmpty() && image.width <= GnomeOverlaySurface::largestSide &&
           image.height <= GnomeOverlaySurface::largestSide &&
           std::size_t(image.width) * std::size_t(image.height) <=
               std::size_t(GnomeOverlaySurface::largestPixels) &&
           image.pixels.size() == std::size_t(image.width) * std::size_t(image.height);
}

bool isDrawable(const Rect& frame) {
    return std::isfinite(frame.x) && std::isfinite(frame.y) && std::isfinite(frame.width) &&
           std::isfinite(frame.height) && frame.width > 0 && frame.height > 0;
}

// Four bytes a pixel, blue, green, red and alpha, whatever this machine's byte order.
std::string pixelBytes(const std::vector<std::uint32_t>& pixels) {
    std::string bytes(pixels.size() * 4, '\0');
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        const std::uint32_t pixel = pixels[index];
        for (std::size_t channel = 0; channel < 4; ++channel) {
            bytes[index * 4 + channel] = char((pixel >> (8 * channel)) & 0xff);
        }
    }
    return bytes;
}

} // namespace

GnomeOverlaySurface::GnomeOverlaySurface(std::shared_ptr<DesktopBridge> bridge)
    : bridge_(std::move(bridge)) {}

GnomeOverlaySurface::~GnomeOverlaySurface() {
    hide();
}

bool GnomeOverlaySurface::show(const OverlayImage& image, const Rect& frame) {
    // The caller shows the display another way then: nothing of ours may stay on screen.
    if (!fitsTheBound(image) || !isDrawable(frame)) {
        hide();
        return false;
    }
    DBusDictionary picture{{"x", frame.x},
                           {"y", frame.y},
                           {"width", frame.width},
                           {"height", frame.height},
                           {"imageWidth", std::int32_t(image.width)},
                           {"imageHeight", std::int32_t(image.height)},
                           {"pixels", bridgeTextOf(pixelBytes(image.pixels))},
                           {"opacity", alpha_}};
    // The extension took the first picture within the same bound: the ones that replace it go
    // without holding the main loop for the Shell's answer.
    if (shown_) {
        bridge_->send("show-overlay", std::move(picture), pictureKind);
        return true;
    }
    const auto answer = bridge_->request("show-overlay", std::move(picture), patience);
    if (!answer) {
        // Each show asks again, as often as a knob turns: the reason is told only to those who
        // look for it.
        logger(LogCategory::desktop)
            .debug("GNOME Shell does not show the heads-up display: {}", answer.error());
        // What showed before goes, and so does this picture should an answer too late for us
        // have shown it.
        bridge_->send("hide-overlay", {}, changeKind);
        shown_ = false;
        return false;
    }
    shown_ = true;
    return true;
}

void GnomeOverlaySurface::setOpacity(double alpha) {
    alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    if (shown_) {
        bridge_->send("set-overlay-opacity", {{"opacity", alpha_}}, changeKind);
    }
}

void GnomeOverlaySurface::hide() {
    if (shown_) {
        bridge_->send("hide-overlay", {}, changeKind);
    }
    shown_ = false;
}

} // namespace kestrune
