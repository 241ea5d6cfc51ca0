#pragma once

// Which desktop the application runs on, told once at start from the session's variables: it
// chooses the backends of the frontmost-app watcher and of the window commands. On Wayland the X
// server (when there is one) sees only the XWayland windows, so a Wayland session never falls
// back to X11. The release of the desktops that run our add-ons is asked of the desktop once too:
// which form of the add-on it loads depends on it.

#include "Platform/Values/EnumTable.hpp"

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// `plasma` and `gnome` are their Wayland sessions; on X11 they are `x11` like any other desktop.
KESTRUNE_ENUM(DesktopKind, none, x11, wlroots, plasma, gnome);

// A desktop's release as it tells it ("48.7", "5.27.5"); the parts after the second are left out.
struct DesktopVersion {
    int major = 0;
    int minor = 0;

    // The leading "major.minor" of a release ("48.rc" reads as 48.0); none without a major number.
    static std::optional<DesktopVersion> parse(std::string_view text);
    std::string text() const;

    auto operator<=>(const DesktopVersion&) const = default;
};

struct DesktopSession {
    DesktopKind kind = DesktopKind::none;
    // GNOME Shell's or KWin's release, once `askDesktopVersion` asked it; none on the other desktops, and
    // where the desktop did not answer.
    std::optional<DesktopVersion> version = {};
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
