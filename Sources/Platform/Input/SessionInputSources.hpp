#pragma once

#include "Platform/Input/DesktopInputSources.hpp"

#include <memory>

namespace kestrune {

class DBusConnection;
class DesktopBridge;
struct DesktopSession;
struct UserFolders;

// The input sources of the session's desktop where it lets us at them: GNOME's through our
// extension (`bridge`), Plasma's through KWin, sway's through its IPC. None on X11 (its keyboard
// groups are the layouts) and elsewhere.
std::shared_ptr<DesktopInputSources> sessionInputSources(const DesktopSession& session,
                                                         std::shared_ptr<DBusConnection> sessionBus,
                                                         std::shared_ptr<DesktopBridge> bridge,
                                                         const UserFolders& folders);

} // namespace kestrune
