#pragma once

// The release of the desktop that runs our add-ons, asked of the desktop itself: which form of
// the add-on it loads depends on it.

#include "Platform/Session/DesktopSession.hpp"

#include <optional>

namespace kestrune {

class DBusConnection;

// Asks the running GNOME Shell (its ShellVersion) or KWin (its support information) for its
// release, on the session bus; none on the other desktops and where the desktop does not answer.
// Blocks for at most a second.
std::optional<DesktopVersion> askDesktopVersion(DesktopKind kind, DBusConnection& sessionBus);

} // namespace kestrune
