#pragma once

// The window manager's desktop for the desktop the application runs on. Where there is no
// backend of ours yet (Plasma and GNOME on Wayland, sessions without a display) every command
// fails with the sentence for a missing frontmost app.

#include "Platform/DesktopSession.hpp"
#include "VeskEngine/Window/WindowServing.hpp"

#include <memory>
#include <string>

namespace kestrune {

// `ownAppId` is the application's own desktop-entry ID, which its Wayland windows carry.
std::shared_ptr<WindowServing> sessionWindowService(const DesktopSession& session,
                                                    const std::string& ownAppId);

} // namespace kestrune
