#pragma once

#include "VeskUI/Services/WindowPlaces.hpp"

#include <vector>

namespace kestrune {

class AppServices;

// What the keyboard tab can show: the functions, and the lights on a keyboard that has them.
std::vector<KeyboardView> availableKeyboardViews(const AppServices& services);

} // namespace kestrune
