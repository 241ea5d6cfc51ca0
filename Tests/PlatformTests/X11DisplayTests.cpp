#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/X11/X11ActiveWindowWatcher.hpp"
#include "Platform/X11/X11Display.hpp"
#include "Support/Eventually.hpp"
#include "Support/RectPrinting.hpp"
#include "Support/XcbQueries.hpp"
#include "Support/XvfbDesktop.hpp"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>
#include <xcb/xcb.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

std::unique_ptr<X11Display> connect(const XvfbDesktop& desktop) {
    auto display = X11Display::open(desktop.display());
    EXPECT_TRUE(display.has_value()) << display.error();
    return display ? std::move(*display) : nullptr;
}

void activate(const XvfbDesktop& desktop, const TestWindow& window) {
    ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(window.id())}), 0);
}

TEST(X11Display, OpeningAMissingDisplayFailsWithItsName) {
    const auto display = X11Display::open(":4242");
    ASSERT_FALSE(display.has_value());
    EXPECT_EQ(display.error(), "cannot connect to the X display :4242");
}

TEST(X11Display, TellsWhoOwnsTheActiveWindow) {
    const XvfbDesktop desktop;
    TestWindow editor(desktop, {.instance = "code", .className = "Code", .pid = 4321});
    TestWindow bare(desktop, {.instance = "bare", .className = "Bare", .pid = std::nullopt});
    const auto display = connect(desktop);

    activate(desktop, editor);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return display->activeWindow() == editor.id(); }));
    const auto owner = activeWindowOwner(*display);
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(owner->processID, 4321);
    EXPECT_EQ(owner->windowClass, (X11WindowClass{"code", "Code"}));

    // Without _NET_WM_PID the X server names the process of the (local) client.
    activate(desktop, bare);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return display->activeWindow() == bare.id(); }));
    EXPECT_EQ(activeWindowOwner(*display)->processID, getpid());
}

// openbox names the next active window only once it has handled the focus's move, a moment after the
// keyboard's focus went there, naming the window before or none meanwhile: the managed window that
// has the focus, or holds the window that has it, is the active one, and while the focus is on no
// managed window the one the window manager names. The test plays that window manager on a desktop
// of none, on a connection of its own.
TEST(X11Display, TheManagedWindowWithTheFocusIsTheActiveOne) {
    const XvfbDesktop desktop(800, 600, false);
    TestWindow managed(desktop, {.instance = "m", .className = "Managed", .pid = 31});
    TestWindow unmanaged(desktop, {.instance = "u", .className = "Unmanaged", .pid = 32});
    xcb_connection_t* manager = xcb_connect(desktop.display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(manager), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(manager)).data->root;
    const xcb_window_t inner = xcb_generate_id(manager);
    xcb_create_window(manager, XCB_COPY_FROM_PARENT, inner, managed.id(), 0, 0, 20, 20, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(manager, inner);
    const xcb_window_t clients[] = {managed.id()};
    xcb_change_property(manager, XCB_PROP_MODE_REPLACE, root, test::internAtom(manager, "_NET_CLIENT_LIST"),
                        XCB_ATOM_WINDOW, 32, 1, clients);
    // Answered once the server has carried out the requests before it.
    const auto roundTrip = [&] {
        std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
    };
    const xcb_atom_t activeAtom = test::internAtom(manager, "_NET_ACTIVE_WINDOW");
    const auto nameActive = [&](xcb_window_t window) {
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, root, activeAtom, XCB_ATOM_WINDOW, 32, 1,
                            &window);
        roundTrip();
    };
    nameActive(XCB_NONE);
    ASSERT_TRUE(testing::eventually([&] {
        return test::isViewable(manager, managed.id()) && test::isViewable(manager, unmanaged.id()) &&
               test::isViewable(manager, inner);
    }));
    const auto focus = [&](xcb_window_t window) {
        xcb_set_input_focus(manager, XCB_INPUT_FOCUS_NONE, window, XCB_CURRENT_TIME);
        roundTrip();
    };
    const auto display = connect(desktop);

    const struct {
        const char* what;
        xcb_window_t named;
        xcb_window_t focused;
        std::optional<X11Window> active;
    } cases[] = {
        {"none named, the managed window focused", XCB_NONE, managed.id(), managed.id()},
        {"none named, a window inside it focused", XCB_NONE, inner, managed.id()},
        {"the one before named, the managed window focused", unmanaged.id(), managed.id(), managed.id()},
        {"none named, a window the manager does not list focused", XCB_NONE, unmanaged.id(), std::nullopt},
        {"none named, the pointer's window focused", XCB_NONE, XCB_INPUT_FOCUS_POINTER_ROOT, std::nullopt},
        {"none named, no window focused", XCB_NONE, XCB_NONE, std::nullopt},
        {"one named, no managed window focused", managed.id(), XCB_INPUT_FOCUS_POINTER_ROOT, managed.id()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nameActive(c.named);
        focus(c.focused);
        EXPECT_EQ(display->activeWindow(), c.active);
    }
    xcb_disconnect(manager);
}

TEST(X11Display, WatcherReportsEachActivationOnceOnTheExecutor) {
    const XvfbDesktop desktop;
    TestWindow first(desktop, {.instance = "one", .className = "One", .pid = 11});
    TestWindow second(desktop, {.instance = "two", .className = "Two", .pid = 22});
    activate(desktop, first);
    // The window manager can still be giving a new window the focus: start from a settled desktop,
    // whose active window the watcher takes for no change.
    const auto display = connect(desktop);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return display->activeWindow() == first.id(); }));

    ManualExecutor executor;
    std::vector<std::int32_t> reported;
    auto watcher = X11ActiveWindowWatcher::start(
        executor, [&](const X11WindowOwner& owner) { reported.push_back(owner.processID.value_or(0)); },
        desktop.display());
    ASSERT_TRUE(watcher.has_value()) << watcher.error();

    const auto reportsReach = [&](std::size_t count) {
        return XvfbDesktop::waitUntil([&] {
            executor.runUntilIdle();
            return reported.size() >= count;
        });
    };
    activate(desktop, second);
    ASSERT_TRUE(reportsReach(1));
    activate(desktop, first);
    ASSERT_TRUE(reportsReach(2));
    // Give a doubled announcement the time to arrive; it must not be reported.
    activate(desktop, first);
    XvfbDesktop::waitUntil([&] { return executor.runUntilIdle() > 0; }, std::chrono::milliseconds(200));
    EXPECT_THAT(reported, ElementsAre(22, 11));

    watcher->reset();
    activate(desktop, second);
    XvfbDesktop::waitUntil([&] { return executor.runUntilIdle() > 0; }, std::chrono::milliseconds(200));
    EXPECT_THAT(reported, ElementsAre(22, 11));
}

TEST(X11Display, MovesTheOuterFrameAndReadsItBack) {
    const XvfbDesktop desktop;
    TestWindow window(desktop, {.instance = "w", .className = "W", .pid = 5});
    const auto display = connect(desktop);
    activate(desktop, window);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return display->frame(window.id()).has_value(); }));

    const Rect target{0, 0, 640, 800};
    EXPECT_EQ(display->moveResize(window.id(), target), target);
    EXPECT_EQ(display->frame(window.id()), target);
    EXPECT_TRUE(display->isResizable(window.id()));
    EXPECT_FALSE(display->isFullScreen(window.id()));

    ASSERT_EQ(desktop.run({"wmctrl", "-i", "-r", std::to_string(window.id()), "-b", "add,fullscreen"}), 0);
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return display->isFullScreen(window.id()); }));
}

TEST(X11Display, FixedSizeWindowsAreNotResizable) {
    const XvfbDesktop desktop;
    TestWindow window(desktop, {.instance = "d", .className = "Dialog", .pid = 5, .fixedSize = true});
    const auto display = connect(desktop);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return display->frame(window.id()).has_value(); }));
    EXPECT_FALSE(display->isResizable(window.id()));
}

TEST(X11Display, IconifiesAndClosesPolitely) {
    const XvfbDesktop desktop;
    TestWindow window(desktop, {.instance = "w", .className = "W", .pid = 5});
    const auto display = connect(desktop);
    activate(desktop, window);

    display->iconify(window.id());
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return window.isIconic(); }));
    display->close(window.id());
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return !window.exists(); }));
}

TEST(X11Display, ListsTheMonitorAndTheWorkArea) {
    const XvfbDesktop desktop(1440, 900);
    const auto display = connect(desktop);
    const std::vector<X11Monitor> monitors = display->monitors();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0].frame, (Rect{0, 0, 1440, 900}));
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return display->workArea() == Rect{0, 0, 1440, 900}; }));
}

TEST(X11Display, ReadsTheKeyboardOptions) {
    const XvfbDesktop desktop(800, 600, false);
    ASSERT_EQ(desktop.run(
                  {"setxkbmap", "-layout", "us", "-option", "", "-option", "altwin:swap_alt_win,caps:none"}),
              0);
    const auto display = connect(desktop);
    EXPECT_THAT(display->keyboardOptions(), ElementsAre("altwin:swap_alt_win", "caps:none"));
}

} // namespace
} // namespace kestrune
