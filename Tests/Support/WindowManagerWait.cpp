/*
 * Decides whether a window manager is really at work by giving it a window and watching for the
 * WM_STATE property it sets. mapUntilManaged repeats the map request until that mark appears, and
 * windowManagerTakesWindows runs it on a throwaway window over a connection of its own. Each check
 * is a round trip to the X server, and a missing reply reads as "no".
 */
#include "WindowManagerWait.hpp"

#include "Eventually.hpp"
#include "XcbQueries.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace kestrune::test {

bool isManaged(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    // The length is in 32-bit units, so this asks for at most 8 bytes. A property that is absent
    // or of another type comes back with no value bytes, and 4 bytes are enough to hold the state.
    const auto cookie = xcb_get_property(connection, 0, window, wmState, wmState, 0, 2);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    const bool managed = reply != nullptr && xcb_get_property_value_length(reply) >= 4;
    std::free(reply);
    return managed;
}

namespace {

// Whether the window manager still lists `window` among the windows it manages.
bool stillListed(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
    const xcb_atom_t clients = internAtom(connection, "_NET_CLIENT_LIST");
    // Reads up to 4096 windows, as each entry takes one 32-bit unit.
    const auto cookie = xcb_get_property(connection, 0, root, clients, XCB_ATOM_WINDOW, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    bool listed = false;
    if (reply != nullptr) {
        const auto* listedWindows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        // The length is in bytes: a reply of 12 bytes holds 12 / 4 = 3 windows.
        const auto count =
            static_cast<std::size_t>(xcb_get_property_value_length(reply)) / sizeof(xcb_window_t);
        listed = std::find(listedWindows, listedWindows + count, window) != listedWindows + count;
    }
    std::free(reply);
    return listed;
}

} // namespace

bool mapUntilManaged(xcb_connection_t* connection, xcb_window_t window, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    // Long enough for a working window manager to answer one request before the next unmap takes
    // the window away again.
    constexpr std::chrono::milliseconds remapEvery{500};
    xcb_map_window(connection, window);
    xcb_flush(connection);
    Clock::time_point nextMap = Clock::now() + remapEvery;
    // The unmap has to come first: mapping a window that is already mapped does nothing in X, so
    // no new request would reach the window manager.
    const auto remapWhenDue = [&] {
        if (Clock::now() >= nextMap) {
            xcb_unmap_window(connection, window);
            xcb_map_window(connection, window);
            xcb_flush(connection);
            nextMap = Clock::now() + remapEvery;
        }
    };
    return testing::eventually([&] { return isManaged(connection, window); }, remapWhenDue, limit);
}

bool windowManagerTakesWindows(const std::string& display, std::chrono::milliseconds limit) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    bool taken = false;
    // xcb_connect returns an object even when it fails, so the error is asked for here and the
    // disconnect below runs in both cases.
    if (xcb_connection_has_error(connection) == 0) {
        // `screen` points into the connection's own setup data and is valid only until
        // xcb_disconnect.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        taken = mapUntilManaged(connection, window, limit);
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
        // The next client's windows may get this one's number: it is let go only once the window
        // manager has forgotten it, or it would take the next window for this one.
        testing::eventually([&] { return !stillListed(connection, screen->root, window); }, [] {}, limit);
    }
    xcb_disconnect(connection);
    return taken;
}

} // namespace kestrune::test
