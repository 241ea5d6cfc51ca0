#pragma once

// A heads-up surface on the compositors that offer layer surfaces: one in the overlay layer, above
// every window (full-screen ones too), that never takes the keyboard focus and whose input region
// is empty, so that clicks fall through to what lies below. It goes on the output that holds its
// frame, by its top-left anchor and margins from that output's corner in the desktop's logical
// space (as the outputs tell it where they can), and shows shared-memory pictures at the image's
// scale. Faded by drawing its premultiplied pixels again.
//
// Its own connection, opened at the first show and read at each request: a layer surface asks
// nothing of its client that cannot wait until then. Hidden, it has no surface at all. Main thread
// only.

#include "Platform/Overlay/HeadsUpSurface.hpp"

#include <memory>
#include <string>

namespace kestrune {

class LayerShellSurface final : public HeadsUpSurface {
public:
    // `display` as in $WAYLAND_DISPLAY (a socket name in $XDG_RUNTIME_DIR, or an absolute path);
    // empty for $WAYLAND_DISPLAY itself.
    explicit LayerShellSurface(std::string display = {});
    ~LayerShellSurface() override;
    LayerShellSurface(const LayerShellSurface&) = delete;
    LayerShellSurface& operator=(const LayerShellSurface&) = delete;

    // False, with `refusal()` told, where there is no compositor, it offers no layer surfaces or
    // shared memory, or it refuses or closes this one; a later show tries again.
    bool show(const OverlayImage& image, const Rect& frame) override;
    void setOpacity(double alpha) override;
    void hide() override;

    // Why the last refused show was refused, for the log; empty before any was.
    const std::string& refusal() const { return refusal_; }

    struct State;

private:
    bool refuse(std::string why);

    std::string display_;
    std::unique_ptr<State> state_;
    std::string refusal_;
    double alpha_ = 1;
};

} // namespace kestrune
