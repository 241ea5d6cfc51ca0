#pragma once

#include "Platform/Rect.hpp"
#include "VeskUI/Design/FlowArrangement.hpp"

namespace kestrune {

// Where a popup anchored to a control opens: below it, centred on it, kept inside the screen's
// free area; above it when there is no room below and more above.
Rect popupFrame(const Rect& anchor, ItemSize popup, const Rect& screen, double gap);

} // namespace kestrune
