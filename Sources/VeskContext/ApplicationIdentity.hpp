#pragma once

#include <string_view>

namespace kestrune {

// The application's own desktop-entry ID: its identifier among the apps of the desktop.
inline constexpr std::string_view applicationDesktopID = "dev.kestrune.Kestrune";

} // namespace kestrune
