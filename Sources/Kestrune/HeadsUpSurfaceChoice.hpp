#pragma once

// What the heads-up displays are drawn on, chosen once for the desktop the application runs on: the
// one place where each desktop's surface is plugged in. X11 honours the panels' no-focus hints, so
// there they keep their own windows; a Wayland compositor focuses every new window, so there they
// need a surface that takes no focus.

#include "Kestrune/Floating/HeadsUpSurfaceFactory.hpp"
#include "Platform/Session/DesktopSession.hpp"

#include <memory>

namespace kestrune {

class DesktopBridge;

// `bridge` is the session's bridge to our desktop add-on, which draws the surface on GNOME.
HeadsUpSurfaceFactory headsUpSurfacesFor(const DesktopSession& session,
                                         std::shared_ptr<DesktopBridge> bridge);

} // namespace kestrune
