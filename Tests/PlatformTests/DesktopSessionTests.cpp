/*
 * Pins down how a session's environment variables choose the desktop kind and how release texts
 * become versions that can be compared. Detection asks for variables through a function it is
 * given, so each case supplies a map and the environment of the test process plays no part.
 */
#include "Platform/Session/DesktopSession.hpp"

#include <gtest/gtest.h>
#include <map>

namespace kestrune {
namespace {

struct SessionCase {
    // The transparent std::less<> lets find take the string_view that detection passes, without
    // building a string first.
    std::map<std::string, std::string, std::less<>> variables;
    DesktopKind expected;
};

TEST(DesktopSession, TheSessionsVariablesChooseTheDesktop) {
    // A session type of x11 wins over the desktop's name. Under wayland the name decides, matched
    // as a whole entry of a colon-separated list, and a missing or unfamiliar one gives wlroots.
    // With any other type, WAYLAND_DISPLAY counts before DISPLAY: tty with both set is wlroots,
    // DISPLAY alone is x11, and neither is none.
    const SessionCase cases[] = {
        {{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, DesktopKind::x11},
        // A Wayland session with XWayland is still Wayland.
        {{{"XDG_SESSION_TYPE", "wayland"},
          {"DISPLAY", ":0"},
          {"WAYLAND_DISPLAY", "wayland-0"},
          {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}},
         DesktopKind::gnome},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, DesktopKind::plasma},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "sway"}}, DesktopKind::wlroots},
        {{{"XDG_SESSION_TYPE", "wayland"}}, DesktopKind::wlroots},
        // "GNOME-Flashback" is not GNOME's own shell.
        {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME-Flashback"}}, DesktopKind::wlroots},
        // Started from a terminal or a service, the session type may be missing or "tty".
        {{{"XDG_SESSION_TYPE", "tty"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":1"}},
         DesktopKind::wlroots},
        {{{"DISPLAY", ":1"}}, DesktopKind::x11},
        {{{"XDG_SESSION_TYPE", "tty"}}, DesktopKind::none},
        {{}, DesktopKind::none},
    };
    for (const SessionCase& test : cases) {
        const DesktopSession session =
            DesktopSession::detect([&](std::string_view name) -> std::optional<std::string> {
                const auto found = test.variables.find(name);
                // An absent variable is reported as nullopt, which keeps it apart from one set to
                // an empty text.
                return found == test.variables.end() ? std::nullopt : std::optional(found->second);
            });
        // The cases have no names, so a failure is told by the variables it was given.
        std::string described;
        for (const auto& [name, value] : test.variables) {
            described += name + "=" + value + " ";
        }
        EXPECT_EQ(session.kind, test.expected) << described;
    }
}

// Releases as GNOME Shell and KWin tell them.
TEST(DesktopSession, ReleasesReadAsTheirMajorAndMinorNumbers) {
    // Parts after the second number are ignored, as is a trailing newline. A minor part that is
    // missing or not a number counts as 0, so 50.rc reads as 50.0, but without a leading unsigned
    // number there is no version.
    const std::pair<const char*, std::optional<DesktopVersion>> cases[] = {{"48.7", DesktopVersion{48, 7}},
                                                                           {"5.27.5", DesktopVersion{5, 27}},
                                                                           {"50.rc", DesktopVersion{50, 0}},
                                                                           {"51", DesktopVersion{51, 0}},
                                                                           {"6.3.6\n", DesktopVersion{6, 3}},
                                                                           {"", std::nullopt},
                                                                           {"beta", std::nullopt},
                                                                           {"-1.0", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DesktopVersion::parse(text), expected) << text;
    }
    // The major number is compared first: 44.9 comes before 45.0 although its minor is larger.
    EXPECT_LT((DesktopVersion{44, 9}), (DesktopVersion{45, 0}));
    EXPECT_EQ((DesktopVersion{48, 7}).text(), "48.7");
}

} // namespace
} // namespace kestrune
