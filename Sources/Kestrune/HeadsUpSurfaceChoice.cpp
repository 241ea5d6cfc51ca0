#include "Kestrune/HeadsUpSurfaceChoice.hpp"

#include "Platform/DBus/GnomeOverlaySurface.hpp"
#include "Platform/Wayland/LayerShellSurface.hpp"

namespace kestrune {

HeadsUpSurfaceFactory headsUpSurfacesFor(const DesktopSession& session,
                                         std::shared_ptr<DesktopBridge> bridge) {
    switch (session.kind) {
    case DesktopKind::wlroots:
    case DesktopKind::plasma:
        // Layer surfaces, on the session's compositor; one that offers none refuses the first
        // showing, and the panel's window stands in.
        return [display = session.waylandDisplay] { return std::make_unique<LayerShellSurface>(display); };
    case DesktopKind::gnome:
        // GNOME Shell offers no layer surfaces: our Shell extension draws the picture as chrome.
        // Where the extension is off, the first showing is refused and the window stands in.
        if (bridge == nullptr) {
            return {};
        }
        return [bridge = std::move(bridge)] { return std::make_unique<GnomeOverlaySurface>(bridge); };
    case DesktopKind::x11:
    case DesktopKind::none:
        return {};
    }
    return {};
}

} // namespace kestrune
