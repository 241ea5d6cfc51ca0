#pragma once

// The colour functions the light styles compose their maps from.

#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"

#include <span>

namespace kestrune::LightColorMaps {

// Every listed key in the one colour.
KeyColorMap paint(std::span<const KeyControl> keys, KeyColor color);

// The function keys from the first stop (F1) to the last (F12), the stops spread evenly over the
// row; one stop paints them all, none maps nothing.
KeyColorMap gradient(std::span<const KeyColor> stops);

// F1, F3, … in the first colour, F2, F4, … in the second.
KeyColorMap alternating(KeyColor first, KeyColor second);

// Channel by channel from `from` (fraction 0) to `to` (fraction 1), halves rounded away from zero.
KeyColor blend(KeyColor from, KeyColor to, double fraction);

} // namespace kestrune::LightColorMaps
