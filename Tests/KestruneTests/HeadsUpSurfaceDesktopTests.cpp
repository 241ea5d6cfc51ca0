// The heads-up displays on the Wayland compositors that offer layer surfaces, headless: the real
// panel on the real surface. It floats above the app in front as a layer of the compositor, not
// a window: no window comes, the one in front keeps the focus and its tile, and keys typed right
// after the knob's display came reach it. What the compositor shows is read back where it can
// give a copy of its output, and written to snapshots/ for a person to look at.

#include "HeadsUpTestValues.hpp"
#include "Kestrune/Floating/FloatingPlacement.hpp"
#include "Kestrune/Floating/HeadsUpControllers.hpp"
#include "Kestrune/Floating/HeadsUpPanel.hpp"
#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Platform/Wayland/LayerShellSurface.hpp"
#include "Platform/Wayland/SwayIpc.hpp"
#include "Platform/Wayland/WaylandToplevels.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/HeadlessShells.hpp"
#include "Support/HeadlessSway.hpp"
#include "Support/WaylandScreenCopy.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"
#include "VeskRules/Knob/KnobMode.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWindow>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kestrune {
namespace {

using testing::knobMode;
using testing::pumpQt;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::eventually;

// A terminal's start on two cores beside a load of four can take long.
constexpr auto startPatience = 60s;
// The one output each compositor starts with.
const Rect output{0, 0, 1280, 800};
const WorkingAreaSource onOutput = [] { return std::optional(output); };

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Types `text` and Return as a virtual keyboard does, to whatever has the keyboard focus. sway
// 1.10 may drop the first key of a virtual keyboard that just brought its keymap, whatever shows:
// a tap of Shift, which types nothing, goes first.
void typeLine(const std::string& waylandDisplay, const std::string& text) {
    const auto typist =
        spawnProcess({.path = "/usr/bin/wtype",
                      .arguments = {"wtype", "-k", "Shift_L", text, "-k", "Return"},
                      .environment = std::vector<std::string>{"WAYLAND_DISPLAY=" + waylandDisplay}});
    ASSERT_TRUE(typist) << "no wtype (install it with scripts/setup.sh)";
    ASSERT_EQ(waitForExit(*typist), 0) << "wtype typed";
}

struct Box {
    int left = 0;
    int top = 0;
    int right = -1; // inclusive
    int bottom = -1;

    bool isEmpty() const { return right < left || bottom < top; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Where `after` differs from `before`, within `within`.
Box changedIn(const test::ScreenPixels& before, const test::ScreenPixels& after, const Box& within) {
    Box changed{within.right + 1, within.bottom + 1, within.left - 1, within.top - 1};
    for (int y = std::max(0, within.top); y <= std::min(within.bottom, after.height - 1); ++y) {
        for (int x = std::max(0, within.left); x <= std::min(within.right, after.width - 1); ++x) {
            if (before.at(x, y) != after.at(x, y)) {
                changed = {std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x),
                           std::max(changed.bottom, y)};
            }
        }
    }
    return changed;
}

void writeSnapshot(const test::ScreenPixels& screen, const std::string& name) {
    QImage image(reinterpret_cast<const uchar*>(screen.pixels.data()), screen.width, screen.height,
                 QImage::Format_RGB32);
    QDir().mkpath("snapshots");
    EXPECT_TRUE(image.save(QString::fromStdString("snapshots/" + name + ".png"))) << name;
}

class SwayHeadsUpSurface : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sway.isRunning()); }

    // The app in front: a terminal that writes the first line typed into it to `typed`, once it has
    // the focus and shows (sway shows its background alone before).
    void openFront() {
        sway.openTerminal("kestrune.front",
                          {"/bin/sh", "-c", "head -n 1 > " + typed.string() + "; exec sleep 600"});
        ASSERT_TRUE(eventually([&] { return focusedIs("kestrune.front"); }, [] {}, startPatience));
        const auto listed = ipc.windows();
        ASSERT_TRUE(listed) << listed.error();
        windowsBefore = *listed;
        std::expected<test::ScreenPixels, std::string> copied;
        ASSERT_TRUE(eventually(
            [&] {
                copied = test::copyScreen(sway.waylandDisplay());
                return copied && std::ranges::any_of(copied->pixels, [&](std::uint32_t pixel) {
                           return pixel != copied->pixels[0];
                       });
            },
            [] {}, startPatience))
            << (copied ? "only sway's background shows" : copied.error());
        empty = *copied;
    }

    bool focusedIs(const std::string& appId) const {
        const auto focused = ipc.focusedWindow();
        return focused && *focused && (*focused)->appId == appId;
    }

    test::HeadlessSway sway;
    SwayIpc ipc{sway.swaySocket()};
    ManualExecutor mainLoop;
    HeadsUpSurfaceFactory surfaces = [this] {
        return std::make_unique<LayerShellSurface>(sway.waylandDisplay());
    };
    const fs::path typed = sway.runtimeFolder() / "typed";
    std::vector<SwayWindow> windowsBefore;
    test::ScreenPixels empty;
};

TEST_F(SwayHeadsUpSurface, TheKnobDisplayFloatsAboveTheAppInFrontWhichKeepsItsTileAndItsKeys) {
    ASSERT_NO_FATAL_FAILURE(openFront());
    const auto toplevels = WaylandToplevels::open(sway.waylandDisplay());
    ASSERT_TRUE(toplevels) << toplevels.error();
    const std::vector<WaylandToplevel> listedBefore = (*toplevels)->list();

    KnobHUDController knob(mainLoop, onOutput, surfaces);
    knob.show(knobMode(KnobFunctionKind::volume));
    HeadsUpPanel* panel = knob.presenter().panel();
    ASSERT_TRUE(panel->isOnSurface());
    EXPECT_TRUE(panel->windowHandle() == nullptr || !panel->windowHandle()->isVisible())
        << "its window never shows";
    // The keys the knob sends right after its change of mode.
    ASSERT_NO_FATAL_FAILURE(typeLine(sway.waylandDisplay(), "kestrune"));
    EXPECT_TRUE(eventually([&] { return contents(typed) == "kestrune\n"; }, pumpQt, startPatience))
        << "the app in front got \"" << contents(typed) << "\"";
    EXPECT_EQ(ipc.windows(), windowsBefore) << "no window came, none moved, the focus stayed";
    EXPECT_EQ((*toplevels)->list(), listedBefore);

    // Faded in, the card shows where it was placed, whole, over the terminal.
    ASSERT_TRUE(eventually([&] { return panel->opacity() >= 1; }, pumpQt, 10s));
    const QRect frame = panel->geometry();
    const auto shown = test::copyScreen(sway.waylandDisplay());
    ASSERT_TRUE(shown) << shown.error();
    writeSnapshot(*shown, "heads-up-sway");
    const Box inFrame{frame.left(), frame.top(), frame.right(), frame.bottom()};
    const Box drawn = changedIn(empty, *shown, inFrame);
    ASSERT_FALSE(drawn.isEmpty()) << "nothing of the card shows";
    const int card = static_cast<int>(FloatingPlacement::shadowMargin);
    EXPECT_GE(drawn.width(), frame.width() - 2 * card) << "the card is cut";
    EXPECT_LE(drawn.top, frame.top() + card);
    // Around the frame (below the terminal's lines of text) nothing changed.
    const Box around{frame.left() - 40, frame.top() - 40, frame.right() + 40, frame.bottom() + 40};
    const Box outside = changedIn(empty, *shown, around);
    EXPECT_TRUE(outside.left >= frame.left() && outside.right <= frame.right() &&
                outside.top >= frame.top() && outside.bottom <= frame.bottom())
        << "drawn beyond the frame: " << outside.left << "," << outside.top << " to " << outside.right << ","
        << outside.bottom;

    // Faded out and gone: the terminal shows as before where the card was.
    mainLoop.advance(1100ms);
    ASSERT_TRUE(eventually([&] { return panel->opacity() <= 0; }, pumpQt, 10s));
    mainLoop.advance(180ms);
    EXPECT_FALSE(panel->isOnScreen());
    EXPECT_TRUE(eventually(
        [&] {
            const auto after = test::copyScreen(sway.waylandDisplay());
            return after && changedIn(empty, *after, inFrame).isEmpty();
        },
        pumpQt, 10s));
    EXPECT_EQ(ipc.windows(), windowsBefore);
}

// With two outputs the display goes on the one that holds its frame, at its place there.
TEST_F(SwayHeadsUpSurface, TheDisplayShowsOnTheOutputThatHoldsItsFrame) {
    ASSERT_NO_FATAL_FAILURE(openFront());
    sway.command("create_output");
    sway.command("output HEADLESS-2 resolution 1280x800 position 1280 0");
    ASSERT_TRUE(eventually([&] { return test::copyScreen(sway.waylandDisplay(), 1).has_value(); }, [] {},
                           startPatience));
    const auto second = test::copyScreen(sway.waylandDisplay(), 1);
    ASSERT_TRUE(second) << second.error();

    KnobHUDController knob(mainLoop, [] { return std::optional(Rect{1280, 0, 1280, 800}); }, surfaces);
    knob.show(knobMode(KnobFunctionKind::volume));
    HeadsUpPanel* panel = knob.presenter().panel();
    ASSERT_TRUE(panel->isOnSurface());
    ASSERT_TRUE(eventually([&] { return panel->opacity() >= 1; }, pumpQt, 10s));
    const QRect frame = panel->geometry().translated(-1280, 0);
    const Box inFrame{frame.left(), frame.top(), frame.right(), frame.bottom()};
    std::expected<test::ScreenPixels, std::string> shown;
    EXPECT_TRUE(eventually(
        [&] {
            shown = test::copyScreen(sway.waylandDisplay(), 1);
            return shown && changedIn(*second, *shown, inFrame).width() >= frame.width() - 2 * 30;
        },
        pumpQt, 10s))
        << "the card is not whole on the second output";
    const Box everywhere{0, 0, second->width - 1, second->height - 1};
    const Box changed = changedIn(*second, *shown, everywhere);
    EXPECT_TRUE(changed.left >= frame.left() && changed.right <= frame.right() &&
                changed.top >= frame.top() && changed.bottom <= frame.bottom())
        << "drawn beyond the frame: " << changed.left << "," << changed.top << " to " << changed.right << ","
        << changed.bottom;
    const auto first = test::copyScreen(sway.waylandDisplay(), 0);
    ASSERT_TRUE(first) << first.error();
    const Box lower{0, 200, first->width - 1, first->height - 1};
    EXPECT_TRUE(changedIn(empty, *first, lower).isEmpty()) << "the first output shows it too";
}

// On an output scaled to 2 (640 × 400 logical pixels) the card keeps its logical size and place:
// twice as many of the output's pixels, at twice its frame's position.
TEST_F(SwayHeadsUpSurface, OnAScaledOutputTheCardKeepsItsLogicalSizeAndPlace) {
    ASSERT_NO_FATAL_FAILURE(openFront());
    sway.command("output HEADLESS-1 scale 2");
    std::expected<test::ScreenPixels, std::string> before;
    ASSERT_TRUE(eventually(
        [&] {
            before = test::copyScreen(sway.waylandDisplay());
            return before && ipc.windows() && ipc.windows()->front().frame == Rect{0, 0, 640, 400};
        },
        [] {}, startPatience));
    // Drawn at its new size once the terminal is still.
    ASSERT_TRUE(eventually(
        [&] {
            const auto again = test::copyScreen(sway.waylandDisplay());
            const bool still = again && before && again->pixels == before->pixels;
            before = again;
            return still;
        },
        [] {}, startPatience));

    KnobHUDController knob(mainLoop, [] { return std::optional(Rect{0, 0, 640, 400}); }, surfaces);
    knob.show(knobMode(KnobFunctionKind::volume));
    HeadsUpPanel* panel = knob.presenter().panel();
    ASSERT_TRUE(panel->isOnSurface());
    ASSERT_TRUE(eventually([&] { return panel->opacity() >= 1; }, pumpQt, 10s));
    const QRect frame = panel->geometry();
    const Box doubled{frame.left() * 2, frame.top() * 2, frame.right() * 2 + 1, frame.bottom() * 2 + 1};
    std::expected<test::ScreenPixels, std::string> shown;
    EXPECT_TRUE(eventually(
        [&] {
            shown = test::copyScreen(sway.waylandDisplay());
            return shown && changedIn(*before, *shown, doubled).width() >= 2 * (frame.width() - 2 * 30);
        },
        pumpQt, 10s))
        << "the card is not whole at twice its size";
    ASSERT_TRUE(shown);
    const Box everywhere{0, 0, shown->width - 1, shown->height - 1};
    const Box changed = changedIn(*before, *shown, everywhere);
    EXPECT_TRUE(changed.left >= doubled.left && changed.right <= doubled.right &&
                changed.top >= doubled.top && changed.bottom <= doubled.bottom)
        << "drawn beyond twice the frame: " << changed.left << "," << changed.top << " to " << changed.right
        << "," << changed.bottom;
    writeSnapshot(*shown, "heads-up-sway-scaled");
}

// The knob's changes come in a row: one surface, moved and drawn again, never a second one.
TEST_F(SwayHeadsUpSurface, AnotherModeRightAfterTheFirstRedrawsTheSameSurface) {
    sway.openTerminal("kestrune.front");
    ASSERT_TRUE(eventually([&] { return focusedIs("kestrune.front"); }, [] {}, startPatience));
    KnobHUDController knob(mainLoop, onOutput, surfaces);
    knob.show(knobMode(KnobFunctionKind::volume));
    HeadsUpPanel* panel = knob.presenter().panel();
    knob.show(knobMode(KnobFunctionKind::scrollVertical));
    EXPECT_EQ(knob.presenter().panel(), panel);
    EXPECT_TRUE(panel->isOnSurface());
    EXPECT_TRUE(focusedIs("kestrune.front"));
    const auto windows = ipc.windows();
    ASSERT_TRUE(windows);
    EXPECT_EQ(windows->size(), 1u);
}

// KWin's own account of its windows, from a script of the test's own that reports each window
// that comes and each activation to a service on the session bus.
class KWinHeadsUpSurface : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kwin.isRunning());
        const fs::path script = session.runtimeFolder() / "kestrune-window-probe.js";
        // Each window as KWin lists it: by its class in its task bar and window switcher, or in
        // neither; of one that comes, also whether it lies in a layer above the active window's,
        // and where.
        std::ofstream(script) << R"(
const activeWindow = () => workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;
const describe = window => window.skipTaskbar && window.skipSwitcher ? "unlisted" : window.resourceClass + " listed";
const report = what => callDBus("dev.kestrune.WindowProbe", "/probe", "dev.kestrune.WindowProbe", "Report", what);
(workspace.windowAdded || workspace.clientAdded).connect(window => {
    const active = activeWindow();
    const g = window.frameGeometry;
    report("added " + describe(window) + (active && window.layer > active.layer ? " above" : "") +
           " at " + g.x + "," + g.y + " " + g.width + "x" + g.height);
});
(workspace.windowActivated || workspace.clientActivated).connect(window => report("activated " + (window ? describe(window) : "none")));
report("active " + (activeWindow() ? describe(activeWindow()) : "none"));
)";
        DBusConnection bus(session.busAddress());
        const auto scripting = [&](std::string method, std::vector<DBusValue> arguments) {
            return bus.call({"org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", std::move(method),
                             std::move(arguments)},
                            std::chrono::seconds(10));
        };
        ASSERT_TRUE(scripting("loadScript", {script.string(), std::string("kestrune-window-probe")}));
        ASSERT_TRUE(scripting("start", {}));
        ASSERT_TRUE(eventually([&] { return !reports().empty(); }, [] {}, startPatience))
            << session.logTail("kwin");
    }

    // What the script reported.
    std::vector<std::string> reports() const {
        std::vector<std::string> told;
        for (const std::string& call : probe.calls()) {
            const auto quote = call.find('\'');
            told.push_back(quote == std::string::npos ? call
                                                      : call.substr(quote + 1, call.rfind('\'') - quote - 1));
        }
        return told;
    }

    std::string waylandDisplay() const {
        return (session.runtimeFolder() / test::HeadlessKWin::waylandDisplay).string();
    }

    test::PrivateDesktopSession session;
    test::HeadlessKWin kwin{session, 1};
    test::StandInService probe{session.busAddress(),
                               "dev.kestrune.WindowProbe",
                               {{"/probe", R"(<node><interface name="dev.kestrune.WindowProbe">
<method name="Report"><arg type="s" direction="in"/></method></interface></node>)"}}};
    ManualExecutor mainLoop;
};

TEST_F(KWinHeadsUpSurface, TheKnobDisplayIsAnUnlistedLayerAboveAndTheActiveWindowStaysActive) {
    const pid_t front = session.openWindow(test::HeadlessKWin::waylandDisplay, "kestrune.front");
    ASSERT_GT(front, 0);
    const auto has = [&](const char* report) {
        return std::ranges::count(reports(), std::string(report)) == 1;
    };
    ASSERT_TRUE(eventually(
        [&] {
            return std::ranges::count_if(reports(),
                                         [](const std::string& report) {
                                             return report.starts_with("added kestrune.front listed");
                                         }) == 1 &&
                   has("activated kestrune.front listed");
        },
        [] {}, startPatience))
        << ::testing::PrintToString(reports()) << session.logTail("window-kestrune.front");
    const std::size_t reportedBefore = reports().size();

    KnobHUDController knob(mainLoop, onOutput,
                           [&] { return std::make_unique<LayerShellSurface>(waylandDisplay()); });
    knob.show(knobMode(KnobFunctionKind::volume));
    HeadsUpPanel* panel = knob.presenter().panel();
    ASSERT_TRUE(panel->isOnSurface());
    EXPECT_TRUE(panel->windowHandle() == nullptr || !panel->windowHandle()->isVisible())
        << "its window never shows";
    const QRect frame = panel->geometry();
    ASSERT_TRUE(eventually([&] { return panel->opacity() >= 1; }, pumpQt, 10s));
    knob.show(knobMode(KnobFunctionKind::scrollVertical));
    mainLoop.advance(1100ms);
    ASSERT_TRUE(eventually([&] { return panel->opacity() <= 0; }, pumpQt, 10s));
    mainLoop.advance(180ms);
    EXPECT_FALSE(panel->isOnScreen());

    // The probe's reports come in order on the session bus: one of its own made after the display
    // went tells that all the display's have come.
    DBusConnection bus(session.busAddress());
    ASSERT_TRUE(bus.call({"org.kde.KWin",
                          "/Scripting",
                          "org.kde.kwin.Scripting",
                          "loadScript",
                          {(session.runtimeFolder() / "kestrune-window-probe.js").string(),
                           std::string("kestrune-window-probe-again")}},
                         std::chrono::seconds(10)));
    ASSERT_TRUE(bus.call({"org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "start", {}},
                         std::chrono::seconds(10)));
    ASSERT_TRUE(eventually(
        [&] { return reports().size() > reportedBefore && reports().back().starts_with("active"); }, [] {},
        startPatience));
    std::vector<std::string> since = reports();
    since.erase(since.begin(), since.begin() + static_cast<std::ptrdiff_t>(reportedBefore));
    // KWin lists the layer surface among its windows, but in neither its task bar nor its window
    // switcher, above the active window, and never activates it.
    // KWin places it at its frame, at its logical size.
    const std::string placed = "added unlisted above at " + std::to_string(frame.x()) + "," +
                               std::to_string(frame.y()) + " " + std::to_string(frame.width()) + "x" +
                               std::to_string(frame.height());
    EXPECT_EQ(since, (std::vector<std::string>{placed, "active kestrune.front listed"}));
}

// GNOME Shell offers no layer surfaces: the surface says so, and the panel keeps its window.
TEST(GnomeHeadsUpSurface, TheShellOffersNoLayerSurfacesAndThePanelShowsItsWindowInstead) {
    test::PrivateDesktopSession session;
    const test::HeadlessGnomeShell shell(session);
    ASSERT_TRUE(shell.isRunning());
    const std::string display = (session.runtimeFolder() / test::HeadlessGnomeShell::waylandDisplay).string();
    LayerShellSurface surface(display);
    const OverlayImage picture{
        .width = 2, .height = 2, .scale = 1, .pixels = std::vector<std::uint32_t>(4, 0xFF000000)};
    EXPECT_FALSE(surface.show(picture, Rect{0, 0, 2, 2}));
    EXPECT_EQ(surface.refusal(), "the Wayland compositor offers no layer surfaces (no zwlr_layer_shell_v1)");

    ManualExecutor mainLoop;
    KnobHUDController knob(mainLoop, onOutput, [&] { return std::make_unique<LayerShellSurface>(display); });
    knob.show(knobMode(KnobFunctionKind::volume));
    EXPECT_FALSE(knob.presenter().panel()->isOnSurface());
    EXPECT_TRUE(knob.presenter().panel()->isVisible());
}

} // namespace
} // namespace kestrune
