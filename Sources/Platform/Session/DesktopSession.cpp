/*
 * Sorts a session into a desktop kind from a few variables, fetched through a lookup function so
 * that detection does not depend on the real environment. The display and socket values are copied
 * whatever kind results. Release parsing stands apart: detect leaves the version unset.
 */
#include "Platform/Session/DesktopSession.hpp"

#include "Platform/Session/Environment.hpp"

#include <charconv>

namespace kestrune {

namespace {

// Compares whole entries, case included: "ubuntu:GNOME" names GNOME, "GNOME-Classic" does not.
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

// The number at the start of `text`, and what follows it.
std::optional<int> leadingNumber(std::string_view& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars reports an empty, non-numeric or overflowing start as an error but accepts a
    // minus sign, hence the second test. On failure the text is left unconsumed.
    if (error != std::errc() || number < 0) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return number;
}

} // namespace

std::optional<DesktopVersion> DesktopVersion::parse(std::string_view text) {
    const auto major = leadingNumber(text);
    if (!major) {
        return std::nullopt;
    }
    DesktopVersion version{.major = *major, .minor = 0};
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        // For "5.27.5" this reads 27 and leaves ".5" unread.
        version.minor = leadingNumber(text).value_or(0);
    }
    return version;
}

std::string DesktopVersion::text() const {
    return std::to_string(major) + "." + std::to_string(minor);
}

DesktopSession DesktopSession::detect(const Variables& variables) {
    const auto value = [&](std::string_view name) { return variables(name).value_or(""); };
    DesktopSession session;
    session.waylandDisplay = value("WAYLAND_DISPLAY");
    session.x11Display = value("DISPLAY");
    session.swaySocket = value("SWAYSOCK");
    const std::string type = value("XDG_SESSION_TYPE");
    bool wayland = type == "wayland";
    bool x11 = type == "x11";
    // Reached when the type is unset or something else, such as "tty". With neither display set,
    // both flags stay false and the kind stays none.
    if (!wayland && !x11) {
        wayland = !session.waylandDisplay.empty();
        x11 = !wayland && !session.x11Display.empty();
    }
    if (x11) {
        session.kind = DesktopKind::x11;
    } else if (wayland) {
        const std::string desktops = value("XDG_CURRENT_DESKTOP");
        // KDE is tested first, so it wins in a list naming both; an empty or unknown list counts
        // as wlroots.
        session.kind = listNames(desktops, "KDE")     ? DesktopKind::plasma
                       : listNames(desktops, "GNOME") ? DesktopKind::gnome
                                                      : DesktopKind::wlroots;
    }
    return session;
}

DesktopSession DesktopSession::current() {
    return detect(processVariables());
}

DesktopSession::Variables DesktopSession::processVariables() {
    // The lambda owns its map, so the returned function stays usable after this call and does not
    // see later changes to the environment.
    return
        [variables = ProcessEnvironment().variables()](std::string_view name) -> std::optional<std::string> {
            const auto found = variables.find(name);
            return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
}

} // namespace kestrune
