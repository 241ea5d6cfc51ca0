#pragma once

#include "VeskUI/Design/ThemeTones.hpp"

namespace kestrune {

namespace ThemeResolver {

// The theme of the appearance settings on the desktop's scheme and accent. Pure.
ResolvedTheme resolve(const AppearanceSettings& settings, ThemeScheme systemScheme, RGBColor systemAccent);

} // namespace ThemeResolver

} // namespace kestrune
