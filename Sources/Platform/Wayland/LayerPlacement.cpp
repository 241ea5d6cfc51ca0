/*
 * Rounds the frame to whole pixels of at least 1 by 1, picks one output in a single pass, then
 * measures the margins from it.
 */
#include "Platform/Wayland/LayerPlacement.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

LayerPlacement placeLayerSurface(std::span<const Rect> outputs, const Rect& frame) {
    LayerPlacement placement{.output = std::nullopt,
                             .top = 0,
                             .left = 0,
                             .width = std::max(1, static_cast<int>(std::lround(frame.width))),
                             .height = std::max(1, static_cast<int>(std::lround(frame.height)))};
    Rect origin;
    double largest = 0;
    for (std::size_t index = 0; index < outputs.size(); ++index) {
        const double shared = outputs[index].overlapArea(frame);
        // The first output is taken even at a share of 0; a tie keeps the earlier.
        if (!placement.output || shared > largest) {
            placement.output = index;
            origin = outputs[index];
            largest = shared;
        }
    }
    // A frame at x 1900 on an output at 1920 gives left -20.
    placement.top = static_cast<int>(std::lround(frame.y - origin.y));
    placement.left = static_cast<int>(std::lround(frame.x - origin.x));
    return placement;
}

} // namespace kestrune
