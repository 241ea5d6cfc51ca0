#pragma once

// Which desktop the application runs on, told once at start from the session's variables: it
// chooses the backends of the frontmost-app watcher and of the window commands. On Wayland the X
// server (when there is one) sees only the XWayland windows, so a Wayland session never falls
// back to X11.

#include "Platform/Values/EnumTable.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// `plasma` and `gnome` are their Wayland sessions; on X11 they are `x11` like any other desktop.
KESTRUNE_ENUM(DesktopKind, none, x11, wlroots, plasma, gnome);

struct DesktopSession {
    DesktopKind kind = DesktopKind::none;
    // $WAYLAND_DISPLAY, $DISPLAY and $SWAYSOCK as the session gave them; empty when unset.
    std::string waylandDisplay;
    std::string x11Display;
    std::string swaySocket;

    using Variables = std::function<std::optional<std::string>(std::string_view name)>;

    // XDG_SESSION_TYPE decides Wayland or X11 when it says either, else whichever display is set
    // (WAYLAND_DISPLAY first); on Wayland XDG_CURRENT_DESKTOP (a colon-separated list) tells KDE and
    // GNOME from the wlroots compositors.
    static DesktopSession detect(const Variables& variables);
    // From this process's environment.
    static DesktopSession current();
    // This process's environment, read once.
    static Variables processVariables();

    bool operator==(const DesktopSession&) const = default;
};

} // namespace kestrune
