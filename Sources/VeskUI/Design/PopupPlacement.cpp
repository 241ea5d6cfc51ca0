/*
 * Centres a popup under its anchor, or puts it above when it does not fit below and there is more
 * room above, then shifts it to keep the gap from the screen's edges.
 */
#include "VeskUI/Design/PopupPlacement.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Keeps a span of `length` inside [lower, upper]; one longer than that starts at `lower`.
double keptWithin(double start, double length, double lower, double upper) {
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    return std::clamp(start, lower, std::max(lower, upper - length));
}

} // namespace

Rect popupFrame(const Rect& anchor, ItemSize popup, const Rect& screen, double gap) {
    const double x =
        keptWithin(anchor.midX() - popup.width / 2, popup.width, screen.minX() + gap, screen.maxX() - gap);
    const double below = anchor.maxY() + gap;
    const double above = anchor.minY() - gap - popup.height;
    const bool fitsBelow = below + popup.height <= screen.maxY() - gap;
    // Equal room keeps the popup below. On a screen from 0 to 800 with an anchor from 700 to 730,
    // a height of 200 and a gap of 8, below would end at 938, so the popup goes above at 492.
    const bool roomierAbove = anchor.minY() - screen.minY() > screen.maxY() - anchor.maxY();
    const double y = keptWithin(fitsBelow || !roomierAbove ? below : above, popup.height, screen.minY() + gap,
                                screen.maxY() - gap);
    return {x, y, popup.width, popup.height};
}

} // namespace kestrune
