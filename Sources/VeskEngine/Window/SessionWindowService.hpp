#pragma once

// The window manager's desktop for the desktop the application runs on; on Plasma and GNOME under
// Wayland through the desktop bridge to our add-on (`DesktopBridge::forSession`). Without a display
// (or a bridge) every command fails with the sentence for a missing frontmost app.

#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Session/DesktopSession.hpp"
#include "VeskEngine/Window/WindowServing.hpp"

#include <memory>
#include <string>

namespace kestrune {

// `ownAppId` is the application's own desktop-entry ID, which its Wayland windows carry.
std::shared_ptr<WindowServing> sessionWindowService(const DesktopSession& session,
                                                    const std::string& ownAppId,
                                                    std::shared_ptr<DesktopBridge> bridge);

} // namespace kestrune
