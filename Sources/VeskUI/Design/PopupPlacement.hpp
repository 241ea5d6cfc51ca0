#pragma once

#include "Platform/Values/Rect.hpp"
#include "VeskUI/Design/FlowArrangement.hpp"

namespace kestrune {

// Where a popup anchored to a control opens: `gap` below it, centred on it; above it when there is
// no room below and more above. It stays `gap` inside the screen's free area as well, so that it
// never sits flush against a screen edge or a desktop panel; a popup larger than the free area
// starts `gap` from its top-left corner.
Rect popupFrame(const Rect& anchor, ItemSize popup, const Rect& screen, double gap);

} // namespace kestrune
