#include "Kestrune/HeadsUpSurfaceChoice.hpp"

#include "Platform/Wayland/LayerShellSurface.hpp"

namespace kestrune {

HeadsUpSurfaceFactory headsUpSurfacesFor(const DesktopSession& session) {
    switch (session.kind) {
    case DesktopKind::wlroots:
    case DesktopKind::plasma:
        // Layer surfaces, on the session's compositor; one that offers none refuses the first
        // showing, and the panel's window stands in.
        return [display = session.waylandDisplay] { return std::make_unique<LayerShellSurface>(display); };
    case DesktopKind::gnome:
        // GNOME Shell offers no layer surfaces: the overlay our Shell extension draws goes here.
    case DesktopKind::x11:
    case DesktopKind::none:
        return {};
    }
    return {};
}

} // namespace kestrune
