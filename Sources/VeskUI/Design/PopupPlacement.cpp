#include "VeskUI/Design/PopupPlacement.hpp"

#include <algorithm>

namespace kestrune {

Rect popupFrame(const Rect& anchor, ItemSize popup, const Rect& screen, double gap) {
    const double x = std::clamp(anchor.midX() - popup.width / 2, screen.minX(),
                                std::max(screen.minX(), screen.maxX() - popup.width));
    const double below = anchor.maxY() + gap;
    const double above = anchor.minY() - gap - popup.height;
    const bool fitsBelow = below + popup.height <= screen.maxY();
    const bool roomierAbove = anchor.minY() - screen.minY() > screen.maxY() - anchor.maxY();
    const double y = fitsBelow || !roomierAbove ? below : std::max(screen.minY(), above);
    return {x, y, popup.width, popup.height};
}

} // namespace kestrune
