/*
 * Checks floating windows from outside: a probe process shows them on an X server started for the
 * test, and a second X client looks at the result. Observer asks the server about focus, stacking,
 * depth and pixels over its own connection. ShownPanel starts the probe, sends it text commands
 * through one pipe and reads the window's id, translucency and frame from another. The display's
 * timed steps follow the advance commands, but mapping and drawing happen in real time, so the
 * tests poll for those with waitUntil. Whether something composites has to be settled before a
 * showing, because the window's depth follows from it.
 */
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Support/XcbQueries.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskUI/Floating/Views/FloatingCard.hpp"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>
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
        // xcb hands over replies allocated with malloc, so the caller frees them, and free()
        // accepts the null of a failed request. The null last argument discards the error, so
        // failure shows up here only as XCB_NONE.
        auto* reply = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const xcb_window_t window = reply == nullptr ? XCB_NONE : reply->focus;
        std::free(reply);
        return window;
    }

    // The top-level window (a window manager's frame, say) that holds `window`.
    xcb_window_t topLevelOf(xcb_window_t window) {
        // Climbs parent by parent until the next one is the root. For an editor inside a frame
        // inside the root, the first round moves to the frame and the second returns it. A failed
        // query counts as having reached the root, which ends the loop instead of asking again
        // about a window that may be gone.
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
        // The reply's child is a direct child of the root, or none over the bare root. That is why
        // the tests compare it with topLevelOf() and not with a client window's own id.
        auto* reply = xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
        const xcb_window_t child = reply == nullptr ? XCB_NONE : reply->child;
        std::free(reply);
        return child;
    }

    bool isViewable(xcb_window_t window) { return test::isViewable(connection_, window); }

    int depthOf(xcb_window_t window) {
        auto* reply = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        // A failed request gives 0, which matches neither of the depths the tests expect, 24 and
        // 32.
        const int depth = reply == nullptr ? 0 : reply->depth;
        std::free(reply);
        return depth;
    }

    // A window of one colour over the whole screen, below what shows later, so that what a
    // floating window lets through can be told from what it draws.
    void coverTheScreen(std::uint32_t rgb) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const xcb_window_t backdrop = xcb_generate_id(connection_);
        // The values must stand in the order of their mask bits: background pixel first, then
        // override-redirect. Override-redirect keeps a window manager from framing, moving or
        // focusing the backdrop.
        const std::uint32_t values[] = {rgb, 1};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, backdrop, root_, 0, 0, screen->width_in_pixels,
                          screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection_, backdrop);
        xcb_clear_area(connection_, 0, backdrop, 0, 0, 0, 0);
        // Waiting for any reply is a round trip: the server handles one client's requests in
        // order, so once this returns the window has been created, mapped and cleared. It also
        // flushes the requests, which xcb would otherwise keep buffered.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    // The colour the screen shows at a point, as 0xRRGGBB.
    std::uint32_t pixelAt(int x, int y) {
        auto* reply = xcb_get_image_reply(connection_,
                                          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                                                        static_cast<std::int16_t>(x),
                                                        static_cast<std::int16_t>(y), 1, 1, ~0U),
                                          nullptr);
        std::uint32_t pixel = 0;
        // A failed or short reply leaves the pixel at 0, which reads as black and so differs from
        // the backdrop. The tests therefore follow a wait for "not the backdrop" with a check
        // against black.
        if (reply != nullptr && xcb_get_image_data_length(reply) >= 4) {
            std::memcpy(&pixel, xcb_get_image_data(reply), sizeof pixel);
        }
        std::free(reply);
        // A pixel of depth 24 is carried in 32 bits here; the mask drops the byte that holds no
        // colour.
        return pixel & 0xFFFFFF;
    }

    bool isCompositing() {
        // A compositing manager announces itself by owning this selection, so any owner at all
        // counts as compositing.
        auto* reply = xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, test::internAtom(connection_, "_NET_WM_CM_S0")),
            nullptr);
        const bool owned = reply != nullptr && reply->owner != XCB_NONE;
        std::free(reply);
        return owned;
    }

    // Says, as a compositing manager would, that it draws screen 0's windows.
    void claimCompositing() {
        const xcb_window_t owner = xcb_generate_id(connection_);
        // A selection needs a window as its owner. An input-only one draws nothing, and the claim
        // lasts as long as this connection does. Nothing is actually composited afterwards, so
        // pixels say nothing about translucency after this call.
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, owner, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection_, owner, test::internAtom(connection_, "_NET_WM_CM_S0"),
                                XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    // Must stay declared before root_, since members are initialised in declaration order and
    // root_ is read through the connection.
    xcb_connection_t* connection_;
    xcb_window_t root_;
};

// The probe process with the knob's display on screen, shown by its controller over a manual main
// loop that the test moves on, or with a popover open (`what` "popover").
class ShownPanel {
public:
    // Failure is not reported from here: window stays XCB_NONE, and the tests assert on that
    // before using anything else.
    explicit ShownPanel(const std::string& display, const std::string& what = "knob") {
        int toProbe[2];
        int fromProbe[2];
        if (::pipe(toProbe) != 0 || ::pipe(fromProbe) != 0) {
            return;
        }
        const auto pid =
            spawnProcess({.path = KESTRUNE_FLOATING_PANEL_PROBE,
                          .arguments = {KESTRUNE_FLOATING_PANEL_PROBE, what},
                          .standardInput = toProbe[0],
                          .standardOutput = fromProbe[1],
                          .standardError = STDERR_FILENO,
                          .environment = std::vector<std::string>{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb",
                                                                  "HOME=/nonexistent"}});
        ::close(toProbe[0]);
        ::close(fromProbe[1]);
        // With this process's copy of the probe's writing end closed, a probe that exits early
        // ends the read below with end of file instead of leaving it blocked. Both remaining ends
        // are stored before the pid is checked, so the destructor closes them after a failed spawn
        // too.
        input_ = toProbe[1];
        output_ = ::fdopen(fromProbe[0], "r");
        if (!pid) {
            return;
        }
        pid_ = *pid;
        readShown();
    }

    // Shows the knob's display again; true once it is on screen.
    bool showAgain() {
        const std::string line = "show\n";
        // Blocks until the probe answers, and the answer overwrites window, isTranslucent, frame
        // and the centre.
        return ::write(input_, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && readShown();
    }

    // Moves the probe's main loop on; true once it has.
    bool advance(std::chrono::milliseconds span) {
        const std::string line = "advance " + std::to_string(span.count()) + "\n";
        if (::write(input_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return false;
        }
        char answer[16] = {};
        // The leading space in the format skips the newline left by the previous answer, and the
        // width of 15 leaves room for the terminator in the 16 bytes.
        return std::fscanf(output_, " %15s", answer) == 1 && std::string(answer) == "advanced";
    }
    ~ShownPanel() {
        ::close(input_);
        // The input pipe is closed before this wait, so the probe meets end of file on its
        // standard input while it is waited for. Its output stays open until it has exited.
        if (pid_ > 0) {
            waitForExit(pid_);
        }
        if (output_ != nullptr) {
            std::fclose(output_);
        }
    }

    xcb_window_t window = XCB_NONE;
    bool isTranslucent = true;
    Rect frame;
    // Kept as text because the centre is passed to xdotool as command-line arguments.
    std::string centreX;
    std::string centreY;

private:
    bool readShown() {
        unsigned long long id = 0;
        int translucent = 0;
        int x = 0, y = 0, width = 0, height = 0;
        // All six numbers must be read before a member changes, so a broken answer leaves the
        // previous state in place. For "shown 77 0 586 700 268 172" the window is 77, opaque, and
        // its centre is 586 + 134 = 720 and 700 + 86 = 786.
        if (std::fscanf(output_, " shown %llu %d %d %d %d %d", &id, &translucent, &x, &y, &width, &height) !=
            6) {
            return false;
        }
        window = static_cast<xcb_window_t>(id);
        isTranslucent = translucent == 1;
        frame = {double(x), double(y), double(width), double(height)};
        centreX = std::to_string(x + width / 2);
        centreY = std::to_string(y + height / 2);
        return true;
    }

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
    // The editor may sit inside a window manager's frame, so its top-level window is what the
    // pointer query can name.
    EXPECT_EQ(observer.underPointer(), observer.topLevelOf(editor.id()));
    EXPECT_NE(observer.underPointer(), observer.topLevelOf(panel.window));

    // On another workspace the editor goes and the panel stays.
    ASSERT_EQ(desktop.run({"xdotool", "set_desktop", "1"}), 0);
    // The editor's disappearance proves that the switch has taken effect; without this wait the
    // panel's check could pass while still on the first workspace.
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
    // Brings the probe to 1100 ms, where the fade starts. The next step ends at 1279 ms, the last
    // millisecond with the window still up, and the one after reaches 1280.
    ASSERT_TRUE(panel.advance(std::chrono::milliseconds(1)));
    ASSERT_TRUE(panel.advance(std::chrono::milliseconds(179)));
    EXPECT_TRUE(observer.isViewable(panel.window)) << "taken away before its fade was over";
    ASSERT_TRUE(panel.advance(std::chrono::milliseconds(1)));
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return !observer.isViewable(panel.window); }));
    EXPECT_EQ(observer.focus(), editor.id());
}

// Lets a pixel tell three cases apart: this colour is the desktop showing through, black is a
// transparent pixel nothing blended, and another colour is the window's own drawing.
constexpr std::uint32_t backdrop = 0x2E8B57;

// Where nothing composites, a window with transparent pixels shows them black: a floating window
// there must be opaque (of the screen's depth) and show the desktop around its rounded outline.
void expectCutToItsOutline(Observer& observer, const ShownPanel& shown, double inset) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the callers make it
    // their last step.
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return observer.isViewable(shown.window); }));
    EXPECT_FALSE(shown.isTranslucent);
    EXPECT_EQ(observer.depthOf(shown.window), 24);
    // The inset is the distance from the window's edge to the visible outline. The final - 1 turns
    // an exclusive edge into the last pixel inside: with x 100, width 200 and inset 10, left is
    // 110, right 289 and middle 199.
    const int left = static_cast<int>(shown.frame.x + inset);
    const int top = static_cast<int>(shown.frame.y + inset);
    const int right = static_cast<int>(shown.frame.x + shown.frame.width - inset) - 1;
    const int bottom = static_cast<int>(shown.frame.y + shown.frame.height - inset) - 1;
    const int middle = (left + right) / 2;
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] {
        return observer.pixelAt(middle, (top + bottom) / 2) != backdrop;
    })) << "the window never drew";
    EXPECT_NE(observer.pixelAt(middle, (top + bottom) / 2), 0x000000U);
    EXPECT_NE(observer.pixelAt(middle, top + 1), backdrop) << "the outline's straight edge is cut away";
    // One pixel in from each corner has to be cut away, while the check above wants the straight
    // edge kept, so a mask that is too large or too small fails. The fifth point is on the
    // window's left edge, just above the outline: in the margin when there is an inset, outside
    // the window when the inset is 0.
    for (const auto& [x, y] : {std::pair{left + 1, top + 1},
                               {right - 1, top + 1},
                               {left + 1, bottom - 1},
                               {right - 1, bottom - 1},
                               {static_cast<int>(shown.frame.x), top - 1}}) {
        EXPECT_EQ(observer.pixelAt(x, y), backdrop) << "at " << x << ", " << y;
    }
}

TEST(HeadsUpPanelOnADesktop, WithoutACompositorTheKnobDisplayIsOpaqueAndCutToItsCard) {
    const XvfbDesktop desktop;
    Observer observer(desktop.display());
    observer.coverTheScreen(backdrop);
    const ShownPanel panel(desktop.display());
    ASSERT_NE(panel.window, xcb_window_t{XCB_NONE}) << "the probe never showed its panel";
    expectCutToItsOutline(observer, panel, FloatingCard::shadowMargin);
}

TEST(HeadsUpPanelOnADesktop, WithoutACompositorAPopoverIsOpaqueAndCutToItsRoundedCard) {
    const XvfbDesktop desktop;
    Observer observer(desktop.display());
    observer.coverTheScreen(backdrop);
    const ShownPanel popover(desktop.display(), "popover");
    ASSERT_NE(popover.window, xcb_window_t{XCB_NONE}) << "the probe never opened its popover";
    expectCutToItsOutline(observer, popover, 0);
}

// A compositing manager of the desktop's own, for as long as it lives.
class Compositor {
public:
    explicit Compositor(const std::string& display) {
        const auto pid = spawnProcess({.path = "/usr/bin/xcompmgr",
                                       .arguments = {"xcompmgr"},
                                       .environment = std::vector<std::string>{"DISPLAY=" + display}});
        // A failed spawn is not reported here; the test finds out when the compositing selection
        // never gets an owner.
        pid_ = pid ? *pid : -1;
    }
    ~Compositor() {
        // The guard matters beyond skipping useless work: kill() with -1 would signal every
        // process this user may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            waitForExit(pid_);
        }
    }
    // A copy would signal and wait for the same process a second time.
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

private:
    pid_t pid_ = -1;
};

// Each channel within a few steps: the card's soft shadow reaches a little way into its margin.
bool isNearly(std::uint32_t pixel, std::uint32_t expected) {
    for (int shift : {0, 8, 16}) {
        // The channels are cast to int before subtracting, so a darker pixel gives a negative
        // difference and not a huge unsigned one. Against 0x2E8B57, 0x268B57 is 8 away in red and
        // passes, while 0x258B57 is 9 away and fails.
        if (std::abs(int((pixel >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 8) {
            return false;
        }
    }
    return true;
}

// Where nothing composites, a menu drawn by the kit's style is opaque too: a rectangle in the look's
// colours out to its corner pixels, which show neither black nor the desktop.
TEST(HeadsUpPanelOnADesktop, WithoutACompositorAMenuIsAnOpaqueRectangleToItsCorners) {
    const XvfbDesktop desktop;
    Observer observer(desktop.display());
    observer.coverTheScreen(backdrop);
    const ShownPanel menu(desktop.display(), "menu");
    ASSERT_NE(menu.window, xcb_window_t{XCB_NONE}) << "the probe never opened its menu";
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return observer.isViewable(menu.window); }));
    EXPECT_FALSE(menu.isTranslucent);
    EXPECT_EQ(observer.depthOf(menu.window), 24);
    const int left = static_cast<int>(menu.frame.x);
    const int top = static_cast<int>(menu.frame.y);
    const int right = static_cast<int>(menu.frame.x + menu.frame.width) - 1;
    const int bottom = static_cast<int>(menu.frame.y + menu.frame.height) - 1;
    const int middle = (left + right) / 2;
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return observer.pixelAt(middle, top) != backdrop; }))
        << "the menu never drew";
    // The corners are compared with the middle of the top edge, so the test needs no fixed colour
    // from the look. The edge itself must then be shown not to be black, or four black corners
    // would match it.
    const std::uint32_t edge = observer.pixelAt(middle, top);
    EXPECT_NE(edge, 0x000000U);
    EXPECT_NE(observer.pixelAt(middle, (top + bottom) / 2), backdrop);
    for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
        EXPECT_TRUE(isNearly(observer.pixelAt(x, y), edge))
            << "at " << x << ", " << y << ": " << std::hex << observer.pixelAt(x, y);
    }
}

TEST(HeadsUpPanelOnADesktop, IsTranslucentWhereACompositorDrawsTheWindows) {
    const XvfbDesktop desktop;
    Observer observer(desktop.display());
    observer.coverTheScreen(backdrop);
    // Started before the probe, so that the panel finds a compositor at its first showing, and
    // declared after the desktop, so that it is stopped while the X server still runs.
    const Compositor compositor(desktop.display());
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return observer.isCompositing(); }))
        << "xcompmgr did not start (install it with scripts/setup.sh)";

    const ShownPanel panel(desktop.display());
    ASSERT_NE(panel.window, xcb_window_t{XCB_NONE}) << "the probe never showed its panel";
    EXPECT_TRUE(panel.isTranslucent);
    // 32 bits are the 24 of colour plus an alpha channel, which the compositor blends with.
    EXPECT_EQ(observer.depthOf(panel.window), 32);
    const int left = static_cast<int>(panel.frame.x);
    const int top = static_cast<int>(panel.frame.y);
    const int centreX = left + static_cast<int>(panel.frame.width / 2);
    const int centreY = top + static_cast<int>(panel.frame.height / 2);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] {
        return !isNearly(observer.pixelAt(centreX, centreY), backdrop);
    })) << "the card never showed";
    EXPECT_NE(observer.pixelAt(centreX, centreY), 0x000000U);
    // The margin and the card's rounded corner show the desktop through the window.
    for (const auto& [x, y] : {std::pair{left + 2, top + 2}, {left + 31, top + 31}}) {
        EXPECT_TRUE(isNearly(observer.pixelAt(x, y), backdrop))
            << "at " << x << ", " << y << ": " << std::hex << observer.pixelAt(x, y);
    }
}

TEST(HeadsUpPanelOnADesktop, ACompositorThatStartsLaterCountsFromTheNextShowing) {
    const XvfbDesktop desktop;
    Observer observer(desktop.display());
    ShownPanel panel(desktop.display());
    ASSERT_NE(panel.window, xcb_window_t{XCB_NONE}) << "the probe never showed its panel";
    EXPECT_FALSE(panel.isTranslucent);

    observer.claimCompositing();
    // Covers the 1100 ms stay and the 180 ms fade in one step, so the panel is off the screen
    // before it is shown again.
    ASSERT_TRUE(panel.advance(std::chrono::milliseconds(1100 + 180)));
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return !observer.isViewable(panel.window); }));
    ASSERT_TRUE(panel.showAgain());
    EXPECT_TRUE(panel.isTranslucent);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return observer.isViewable(panel.window); }));
    // An X window's depth is fixed when it is created, so this looks at the window named in the
    // second answer, which need not be the first one.
    EXPECT_EQ(observer.depthOf(panel.window), 32);
}

} // namespace
} // namespace kestrune
