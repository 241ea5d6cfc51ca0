#pragma once

// Waiting for a window manager that takes windows. openbox names itself on the root window
// (_NET_SUPPORTING_WM_CHECK) some 50 to 200 ms before it answers map requests, longer on a loaded
// machine, and a window asked to map in that span is never mapped: a test that starts its
// application right after the window manager then waits for a window that never shows.

#include <chrono>
#include <string>
#include <xcb/xcb.h>

namespace kestrune::test {

// Whether the window manager has marked `window` as one it manages (WM_STATE).
bool isManaged(xcb_connection_t* connection, xcb_window_t window);

// Maps `window`, and again every half second, until the window manager marks it as managed
// (WM_STATE); false when it does not within `limit`.
bool mapUntilManaged(xcb_connection_t* connection, xcb_window_t window, std::chrono::milliseconds limit);

// Whether a window manager on `display` manages a window of this call's own within `limit`; the
// window is gone, and forgotten by the window manager, when it returns.
bool windowManagerTakesWindows(const std::string& display, std::chrono::milliseconds limit);

} // namespace kestrune::test
