/*
 * Converts screens from y up to y down by mirroring their rectangles about the first screen's
 * height.
 */
#include "VeskEngine/Window/DisplayLayout.hpp"

namespace kestrune {

Rect flippedVertically(const Rect& rect, double height) {
    // In a space 1000 tall, y 100 with height 300 becomes 1000 - 400 = 600; flipped again, 1000 -
    // 900 = 100.
    return Rect{rect.x, height - (rect.y + rect.height), rect.width, rect.height};
}

std::vector<DisplayLayout> DisplayLayout::layouts(const std::vector<ScreenInfo>& screens) {
    std::vector<DisplayLayout> result;
    if (screens.empty()) {
        return result;
    }
    const double height = screens.front().frame.height;
    result.reserve(screens.size());
    for (const ScreenInfo& screen : screens) {
        result.push_back({screen.id, flippedVertically(screen.frame, height),
                          flippedVertically(screen.visibleFrame, height)});
    }
    return result;
}

} // namespace kestrune
