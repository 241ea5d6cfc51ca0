#pragma once

// The colour of the icon of the app a key opens, as the key colour editor offers it: the icon drawn
// into a 32 × 32 bitmap, whose dominant vivid hue is taken. Views only, on the main thread.

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"

#include <optional>
#include <string>

namespace kestrune {

class AppServices;

// The app a key's action opens, if it opens one.
std::optional<std::string> openedAppBundleID(const Action& action);

// None when the app has no icon, the icon cannot be read or has no vivid colour.
std::optional<KeyColor> sampledAppColor(const std::string& bundleID, const AppServices& services);

} // namespace kestrune
