/*
 * Works out the desktop from environment variables alone, read through a lookup that the caller
 * passes in. The session type is settled first, and the list of desktop names counts only under
 * Wayland.
 */
#include "Platform/DesktopSession.hpp"

#include <cstdlib>

namespace kestrune {

namespace {

// Compares whole entries: for "ubuntu:GNOME" and "GNOME", the first pass drops "ubuntu:", the
// second finds no colon, takes the rest and matches.
bool listNames(std::string_view list, std::string_view wanted) {
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (list.substr(0, colon) == wanted) {
            return true;
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return false;
}

} // namespace

DesktopSession DesktopSession::detect(const Variables& variables) {
    const auto value = [&](std::string_view name) { return variables(name).value_or(""); };
    DesktopSession session;
    session.waylandDisplay = value("WAYLAND_DISPLAY");
    session.x11Display = value("DISPLAY");
    session.swaySocket = value("SWAYSOCK");
    const std::string type = value("XDG_SESSION_TYPE");
    bool wayland = type == "wayland";
    bool x11 = type == "x11";
    // The displays decide only when the type names neither; with both set, Wayland wins. With
    // neither set, `kind` keeps its initial value.
    if (!wayland && !x11) {
        wayland = !session.waylandDisplay.empty();
        x11 = !wayland && !session.x11Display.empty();
    }
    if (x11) {
        session.kind = DesktopKind::x11;
    } else if (wayland) {
        const std::string desktops = value("XDG_CURRENT_DESKTOP");
        session.kind = listNames(desktops, "KDE")     ? DesktopKind::plasma
                       : listNames(desktops, "GNOME") ? DesktopKind::gnome
                                                      : DesktopKind::wlroots;
    }
    return session;
}

DesktopSession DesktopSession::current() {
    return detect([](std::string_view name) -> std::optional<std::string> {
        // `getenv` needs a terminated string, which a `string_view` does not promise.
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

} // namespace kestrune
