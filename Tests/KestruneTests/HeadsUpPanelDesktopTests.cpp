#include "Platform/ProcessSpawn.hpp"
#include "Support/XcbQueries.hpp"
#include "Support/XvfbDesktop.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <xcb/xcb.h>

namespace kestrune {
namespace {

// What another X client sees of the desktop.
class Observer {
public:
    explicit Observer(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr))
        , root_(xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root) {}
    ~Observer() { xcb_disconnect(connection_); }

    xcb_window_t focus() {
        auto* reply = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const xcb_window_t window = reply == nullptr ? XCB_NONE : reply->focus;
        std::free(reply);
        return window;
    }

    // The top-level window (a window manager's frame, say) that holds `window`.
    xcb_window_t topLevelOf(xcb_window_t window) {
        for (;;) {
            auto* reply = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
            const xcb_window_t parent = reply == nullptr ? root_ : reply->parent;
            std::free(reply);
            if (parent == root_ || parent == XCB_NONE) {
                return window;
            }
            window = parent;
        }
    }

    // The top-level window that would take a click at the pointer.
    xcb_window_t underPointer() {
        auto* reply = xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
        const xcb_window_t child = reply == nullptr ? XCB_NONE : reply->child;
        std::free(reply);
        return child;
    }

    bool isViewable(xcb_window_t window) { return test::isViewable(connection_, window); }

    // Says, as a compositing manager would, that it draws screen 0's windows.
    void claimCompositing() {
        const xcb_window_t owner = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, owner, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection_, owner, test::internAtom(connection_, "_NET_WM_CM_S0"),
                                XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
};

// The probe process with the knob's display on screen, shown by its controller over a manual main
// loop that the test moves on.
class ShownPanel {
public:
    explicit ShownPanel(const std::string& display) {
        int toProbe[2];
        int fromProbe[2];
        if (::pipe(toProbe) != 0 || ::pipe(fromProbe) != 0) {
            return;
        }
        const auto pid =
            spawnProcess({.path = KESTRUNE_FLOATING_PANEL_PROBE,
                          .arguments = {KESTRUNE_FLOATING_PANEL_PROBE},
                          .standardInput = toProbe[0],
                          .standardOutput = fromProbe[1],
                          .standardError = STDERR_FILENO,
                          .environment = std::vector<std::string>{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb",
                                                                  "HOME=/nonexistent"}});
        ::close(toProbe[0]);
        ::close(fromProbe[1]);
        input_ = toProbe[1];
        output_ = ::fdopen(fromProbe[0], "r");
        if (!pid) {
            return;
        }
        pid_ = *pid;
        unsigned long long id = 0;
        int translucent = 0;
        int x = 0, y = 0, width = 0, height = 0;
        if (std::fscanf(output_, "shown %llu %d %d %d %d %d", &id, &translucent, &x, &y, &width, &height) ==
            6) {
            window = static_cast<xcb_window_t>(id);
            isTranslucent = translucent == 1;
            centreX = std::to_string(x + width / 2);
            centreY = std::to_string(y + height / 2);
        }
    }

    // Moves the probe's main loop on; true once it has.
    bool advance(std::chrono::milliseconds span) {
        const std::string line = "advance " + std::to_string(span.count()) + "\n";
        if (::write(input_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return false;
        }
        char answer[16] = {};
        return std::fscanf(output_, " %15s", answer) == 1 && std::string(answer) == "advanced";
    }
    ~ShownPanel() {
        ::close(input_);
        if (pid_ > 0) {
            waitForExit(pid_);
        }
        if (output_ != nullptr) {
            std::fclose(output_);
        }
    }

    xcb_window_t window = XCB_NONE;
    bool isTranslucent = true;
    std::string centreX;
    std::string centreY;

private:
    int input_ = -1;
    std::FILE* output_ = nullptr;
    pid_t pid_ = -1;
};

TEST(HeadsUpPanelOnADesktop, ShowsOverTheFocusedWindowWithoutTakingTheFocusOrItsClicks) {
    const XvfbDesktop desktop;
    TestWindow editor(
        desktop, {.instance = "editor", .className = "Editor", .pid = 4001, .frame = {200, 100, 800, 650}});
    ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(editor.id())}), 0);
    Observer observer(desktop.display());
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return observer.focus() == editor.id(); }));

    ShownPanel panel(desktop.display());
    ASSERT_NE(panel.window, xcb_window_t{XCB_NONE}) << "the probe never showed its panel";
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return observer.isViewable(panel.window); }));
    // The window manager has had its chance to move the focus: it did not.
    EXPECT_FALSE(XvfbDesktop::waitUntil([&] { return observer.focus() != editor.id(); },
                                        std::chrono::milliseconds(500)));

    // Nothing composites on this desktop: the panel is opaque.
    EXPECT_FALSE(panel.isTranslucent);

    // A click on the panel's middle lands on the editor below it.
    ASSERT_EQ(desktop.run({"xdotool", "mousemove", panel.centreX, panel.centreY}), 0);
    EXPECT_EQ(observer.underPointer(), observer.topLevelOf(editor.id()));
    EXPECT_NE(observer.underPointer(), observer.topLevelOf(panel.window));

    // On another workspace the editor goes and the panel stays.
    ASSERT_EQ(desktop.run({"xdotool", "set_desktop", "1"}), 0);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return !observer.isViewable(editor.id()); }));
    EXPECT_TRUE(observer.isViewable(panel.window));
}

TEST(HeadsUpPanelOnADesktop, GoesAwayAfterItsSpanAndTheFocusNeverLeavesTheFocusedWindow) {
    const XvfbDesktop desktop;
    TestWindow editor(
        desktop, {.instance = "editor", .className = "Editor", .pid = 4002, .frame = {100, 100, 900, 600}});
    ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(editor.id())}), 0);
    Observer observer(desktop.display());
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return observer.focus() == editor.id(); }));

    ShownPanel panel(desktop.display());
    ASSERT_NE(panel.window, xcb_window_t{XCB_NONE}) << "the probe never showed its panel";
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return observer.isViewable(panel.window); }));

    // The knob's display stays 1.1 s, then fades for 0.18 s and is taken off the screen.
    ASSERT_TRUE(panel.advance(std::chrono::milliseconds(1099)));
    EXPECT_TRUE(observer.isViewable(panel.window));
    ASSERT_TRUE(panel.advance(std::chrono::milliseconds(1)));
    ASSERT_TRUE(panel.advance(std::chrono::milliseconds(179)));
    EXPECT_TRUE(observer.isViewable(panel.window)) << "taken away before its fade was over";
    ASSERT_TRUE(panel.advance(std::chrono::milliseconds(1)));
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return !observer.isViewable(panel.window); }));
    EXPECT_EQ(observer.focus(), editor.id());
}

TEST(HeadsUpPanelOnADesktop, IsTranslucentWhereACompositorDrawsTheWindows) {
    const XvfbDesktop desktop;
    Observer compositor(desktop.display());
    compositor.claimCompositing();
    const ShownPanel panel(desktop.display());
    ASSERT_NE(panel.window, xcb_window_t{XCB_NONE}) << "the probe never showed its panel";
    EXPECT_TRUE(panel.isTranslucent);
}

} // namespace
} // namespace kestrune
