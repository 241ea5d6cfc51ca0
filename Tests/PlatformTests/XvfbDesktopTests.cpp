#include "Support/WindowManagerWait.hpp"
#include "Support/XvfbDesktop.hpp"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace kestrune {
namespace {

// An application started the moment its desktop is made maps its window once, as soon as it can:
// the desktop is made only once its window manager takes such a window, or the window never shows.
TEST(XvfbDesktop, AWindowMappedOnceTheMomentTheDesktopIsMadeIsManaged) {
    for (int desktopMade = 0; desktopMade < 3; ++desktopMade) {
        const XvfbDesktop desktop;
        xcb_connection_t* connection = xcb_connect(desktop.display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection), 0);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(connection, window);
        xcb_flush(connection);
        EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return test::isManaged(connection, window); }))
            << "desktop " << desktopMade;
        xcb_disconnect(connection);
    }
}

} // namespace
} // namespace kestrune
