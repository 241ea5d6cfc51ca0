/*
 * Turns screen rectangles into panel rectangles by arithmetic alone, holding no state. A caller
 * picks an area with workingArea() and passes the result, which may be none, to the rule for its
 * panel. The results include the transparent margin, so a card's own edges lie further in.
 */
#include "Kestrune/Floating/FloatingPlacement.hpp"

#include <algorithm>

namespace kestrune::FloatingPlacement {

namespace {

// Right and lower edges are excluded: with screens side by side, a pointer at x = 1920 belongs to
// the one starting there, not the one ending there.
bool contains(const Rect& rect, double x, double y) {
    return x >= rect.minX() && x < rect.maxX() && y >= rect.minY() && y < rect.maxY();
}

} // namespace

std::optional<Rect> workingArea(std::span<const ScreenArea> screens, std::optional<std::size_t> primary,
                                double pointerX, double pointerY) {
    for (const ScreenArea& screen : screens) {
        if (contains(screen.frame, pointerX, pointerY)) {
            return screen.visibleFrame;
        }
    }
    if (primary && *primary < screens.size()) {
        return screens[*primary].visibleFrame;
    }
    if (!screens.empty()) {
        return screens.front().visibleFrame;
    }
    return std::nullopt;
}

Rect headsUpFrame(const std::optional<Rect>& area, double width, double height, double verticalFraction,
                  double margin) {
    const Rect in = area.value_or(Rect{0, 0, width, height});
    // For an area 1000 high from 0, a fraction of 0.14 and a margin of 30, the panel ends at 890
    // and its card at 860.
    const double bottom = in.maxY() - in.height * verticalFraction + margin;
    return {in.midX() - width / 2, bottom - height, width, height};
}

Rect dictationFrame(const std::optional<Rect>& area) {
    if (!area) {
        return {0, 0, dictationWidth, dictationHeight};
    }
    constexpr double gapBelowTop = 14;
    return {area->midX() - dictationWidth / 2, area->minY() - (shadowMargin - gapBelowTop), dictationWidth,
            dictationHeight};
}

Rect keyGuideFrame(const std::optional<Rect>& area, double width, double height) {
    const Rect in = area.value_or(Rect{0, 0, width, height});
    const double lower = in.minX() - shadowMargin;
    // The max keeps the range from turning over: an area 1000 wide from 0 and a guide of 1100 give
    // -30 and -70, so both bounds become -30.
    const double upper = std::max(lower, in.maxX() - width + shadowMargin);
    const double x = std::min(upper, std::max(in.midX() - width / 2, lower));
    constexpr double centreAboveBottom = 0.58;
    return {x, in.maxY() - in.height * centreAboveBottom - height / 2, width, height};
}

} // namespace kestrune::FloatingPlacement
