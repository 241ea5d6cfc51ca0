#include "VeskEngine/Window/DisplayLayout.hpp"

namespace kestrune {

std::vector<DisplayLayout> DisplayLayout::layouts(const std::vector<ScreenInfo>& screens) {
    std::vector<DisplayLayout> result;
    if (screens.empty()) {
        return result;
    }
    const double height = screens.front().frame.height;
    const auto flipped = [height](const Rect& rect) {
        return Rect{rect.x, height - (rect.y + rect.height), rect.width, rect.height};
    };
    result.reserve(screens.size());
    for (const ScreenInfo& screen : screens) {
        result.push_back({screen.id, flipped(screen.frame), flipped(screen.visibleFrame)});
    }
    return result;
}

} // namespace kestrune
