#pragma once

// One connection to an X server and the few EWMH and ICCCM conversations the desktop integration
// needs: which window is active and whose it is, where windows are and moving them, the screens
// and the work area, and the keyboard options. Window requests go to the window manager as EWMH
// client messages, so it keeps its own rules (decorations, snapping to size steps).
//
// One instance is used from one thread at a time. Every query answers "nothing" rather than fail
// when the window has gone away meanwhile.

#include "Platform/Values/Rect.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

using X11Window = std::uint32_t;

struct X11WindowClass {
    std::string instance;  // first half of WM_CLASS
    std::string className; // second half

    bool operator==(const X11WindowClass&) const = default;
};

// A monitor of the root window: a RandR monitor, or the whole root when there are none.
struct X11Monitor {
    std::uint32_t id = 0;
    Rect frame;
    bool primary = false;

    bool operator==(const X11Monitor&) const = default;
};

// The window manager's desktops (EWMH's, which others call workspaces), counted from 0.
struct X11Desktops {
    std::uint32_t current = 0;
    std::uint32_t count = 0;

    bool operator==(const X11Desktops&) const = default;
};

class X11Display {
public:
    // `name` as in $DISPLAY; empty opens $DISPLAY itself. Fails with a sentence for the log.
    static std::expected<std::unique_ptr<X11Display>, std::string> open(const std::string& name = {});
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    X11Window root() const;
    // For waiting on events with poll().
    int fileDescriptor() const;

    // The managed window (_NET_CLIENT_LIST) that has the keyboard's focus; while the focus is on none,
    // the window manager's active window (_NET_ACTIVE_WINDOW), if any.
    std::optional<X11Window> activeWindow();
    std::vector<X11Window> clientWindows();
    std::optional<X11WindowClass> windowClass(X11Window window);
    // _NET_WM_PID, else the process the X server knows for the window's client (local clients only).
    std::optional<std::int32_t> windowProcess(X11Window window);
    std::string windowTitle(X11Window window);

    // The outer frame, decorations included, in root coordinates.
    std::optional<Rect> frame(X11Window window);
    bool isFullScreen(X11Window window);
    // False when the size hints fix the size (equal minimum and maximum).
    bool isResizable(X11Window window);
    // Asks the window manager to give the window this outer frame (leaving maximised state first),
    // then waits at most `patience` for the frame to settle and returns it as read back.
    std::optional<Rect> moveResize(X11Window window, const Rect& outerFrame,
                                   std::chrono::milliseconds patience = std::chrono::milliseconds(500));
    void iconify(X11Window window);
    // The polite close: the window manager asks the app, which may ask the user.
    void close(X11Window window);
    // Asks the window manager to activate the window, as a pager would.
    void activate(X11Window window);
    // Whether the window manager shows the desktop now, its windows put aside
    // (_NET_SHOWING_DESKTOP); none when it does not offer that.
    std::optional<bool> showsDesktop();
    // Asks the window manager to show the desktop, or the windows again.
    void showDesktop(bool shown);

    std::vector<X11Monitor> monitors();
    // The desktop's work area (_NET_WORKAREA of the current desktop), or none.
    std::optional<Rect> workArea();
    // The XKB options the server was set up with ("altwin:swap_alt_win", …).
    std::vector<std::string> keyboardOptions();

    // After this, `drainEvents` notices changes of _NET_ACTIVE_WINDOW.
    void watchActiveWindow();
    // Drains pending events; true when one of them changed the active window.
    bool drainEvents();
    // False once the connection to the server broke.
    bool isConnected() const;

    // Asks the window manager to maximise the window both ways, and waits at most `patience` for
    // it to say so; false when it did not.
    bool maximize(X11Window window, std::chrono::milliseconds patience = std::chrono::milliseconds(500));
    // Asks the window manager to put the window in its full-screen state, or out of it; false when
    // the window manager does not offer that state.
    bool toggleFullScreen(X11Window window);
    // None when the window manager keeps no desktops.
    std::optional<X11Desktops> desktops();
    // Asks the window manager to show that desktop, as a pager would.
    void switchToDesktop(std::uint32_t index);

    struct Connection;

private:
    explicit X11Display(std::unique_ptr<Connection> connection);
    // The window of _NET_CLIENT_LIST that has the input focus or holds the window that has it.
    std::optional<X11Window> focusedClient();
    std::unique_ptr<Connection> connection_;
};

} // namespace kestrune
