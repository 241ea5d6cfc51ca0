#pragma once

// Where a layer surface anchored to its output's top-left corner goes so that it shows at a frame of
// the desktop's logical space: on the output that holds most of the frame (the first one when the
// frame lies off every output), at margins from that output's corner. Whole logical pixels, since
// the protocol takes no others; a margin may be negative, for a frame that reaches over an edge.

#include "Platform/Values/Rect.hpp"

#include <cstddef>
#include <optional>
#include <span>

namespace kestrune {

struct LayerPlacement {
    // Index into the outputs; none without outputs (the compositor then picks one).
    std::optional<std::size_t> output;
    int top = 0;
    int left = 0;
    int width = 1;
    int height = 1;

    bool operator==(const LayerPlacement&) const = default;
};

LayerPlacement placeLayerSurface(std::span<const Rect> outputs, const Rect& frame);

} // namespace kestrune
