#pragma once

// A colour as a person says it, for what reads a colour out: the name of one of the program's
// ready colours it equals ("Azul-marinho"), else its hue and lightness in words ("Verde escuro").
// Never a "#RRGGBB" code.

#include "VeskRules/Appearance/RGBColor.hpp"

#include <string>
#include <string_view>

namespace kestrune::ColorNames {

// The Portuguese source text of the name, which the kit's table translates.
std::string_view sourceName(RGBColor color);
// The name in the language in force.
std::string name(RGBColor color);

} // namespace kestrune::ColorNames
