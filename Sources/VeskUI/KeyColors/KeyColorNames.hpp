#pragma once

#include "VeskRules/KeyLights/KeyColor.hpp"

#include <string>

namespace kestrune {

namespace KeyColorNames {

// How a key's colour is spoken and written: the translated name of the ready colour it equals,
// else its "#RRGGBB" text.
std::string name(KeyColor color);

} // namespace KeyColorNames

} // namespace kestrune
