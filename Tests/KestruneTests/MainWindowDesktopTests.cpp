#include "Support/LineProbe.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/XvfbDesktop.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// The probe's first lines wait for a whole window to start, show and be framed: on a loaded machine
// that takes far longer than a line in answer to a key does.
constexpr std::chrono::seconds windowStart{30};

// The probe with the main window open; with a settings page, open on it.
std::vector<std::string> mainWindowProbe(const std::filesystem::path& frameFile,
                                         const std::optional<std::string>& settingsPage = std::nullopt) {
    std::vector<std::string> arguments{KESTRUNE_MAIN_WINDOW_PROBE, frameFile.string()};
    if (settingsPage) {
        arguments.push_back(*settingsPage);
    }
    return arguments;
}

TEST(MainWindowOnADesktop, TheWindowManagersMinimiseRestoreAndCloseReachTheController) {
    const XvfbDesktop desktop;
    const testing::TemporaryFolder folder("kestrune-main-window");
    LineProbe probe(desktop, mainWindowProbe(folder.path() / "MainWindow.ini"));
    EXPECT_EQ(probe.awaitLine("showing", windowStart), "showing 1 closing 0");
    const std::optional<std::string> window = probe.awaitLine("window ", windowStart);
    ASSERT_TRUE(window) << "the probe never showed its window";
    const std::string id = window->substr(7);

    ASSERT_EQ(desktop.run({"xdotool", "windowminimize", "--sync", id}), 0);
    EXPECT_EQ(probe.awaitLine("showing"), "showing 0 closing 0");
    ASSERT_EQ(desktop.run({"wmctrl", "-i", "-a", id}), 0);
    EXPECT_EQ(probe.awaitLine("showing"), "showing 1 closing 0");

    // Closed by the window manager: hidden, not gone, and the same window comes back.
    ASSERT_EQ(desktop.run({"wmctrl", "-i", "-c", id}), 0);
    EXPECT_EQ(probe.awaitLine("showing"), "showing 0 closing 1");
    probe.say("show");
    EXPECT_EQ(probe.awaitLine("showing"), "showing 1 closing 0");
}

// A laptop's screen lower than the window's layout: the window opens inside the screen, centred,
// its title bar on the screen, and can still be made as small as the screen.
TEST(MainWindowOnADesktop, OnASmallScreenTheWindowOpensCentredInsideIt) {
    for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const XvfbDesktop desktop(width, height);
        const testing::TemporaryFolder folder("kestrune-main-window");
        LineProbe probe(desktop, mainWindowProbe(folder.path() / "MainWindow.ini"));
        const std::optional<std::string> placed = probe.awaitLine("placed ", windowStart);
        ASSERT_TRUE(placed) << "the window was never framed";
        Rect frame;
        Rect free;
        int insideWidth = 0;
        int insideHeight = 0;
        int leastWidth = 0;
        int leastHeight = 0;
        ASSERT_EQ(std::sscanf(placed->c_str(),
                              "placed %lf %lf %lf %lf inside %d %d in %lf %lf %lf %lf least %d %d", &frame.x,
                              &frame.y, &frame.width, &frame.height, &insideWidth, &insideHeight, &free.x,
                              &free.y, &free.width, &free.height, &leastWidth, &leastHeight),
                  12)
            << *placed;
        EXPECT_GE(frame.minX(), free.minX()) << *placed;
        EXPECT_GE(frame.minY(), free.minY()) << *placed;
        EXPECT_LE(frame.maxX(), free.maxX()) << *placed;
        EXPECT_LE(frame.maxY(), free.maxY()) << *placed;
        EXPECT_NEAR(frame.midX(), free.midX(), 2) << *placed;
        EXPECT_NEAR(frame.midY(), free.midY(), 2) << *placed;
        // Made as small as it goes, the window with its frame still fits.
        EXPECT_LE(leastWidth + (frame.width - insideWidth), free.width) << *placed;
        EXPECT_LE(leastHeight + (frame.height - insideHeight), free.height) << *placed;
    }
}

// A laptop's screen with a desktop's top bar and a dock at the bottom: the window is lower than
// the settings' layout and they scroll. Tab goes round the whole window, header, sidebar and page,
// down to the controls first below the part shown, and each control's focus ring shows whole: the
// page scrolls far enough to show the ring too, and no scroll area is a stop of its own.
TEST(MainWindowOnADesktop, TabbingRoundTheSettingsShowsEveryFocusRingWhole) {
    for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{1280, 720}}) {
        const std::string screen = std::to_string(width) + " x " + std::to_string(height);
        bool reachedHidden = false;
        for (const std::string page : {"keyboard", "appearance", "general"}) {
            SCOPED_TRACE(screen + ", " + page);
            const XvfbDesktop desktop(width, height);
            const auto panel = [&](double top, double tall, TestWindow::Options::Panel edge) {
                return TestWindow::Options{.instance = "panel",
                                           .className = "Panel",
                                           .pid = std::nullopt,
                                           .frame = {0, top, static_cast<double>(width), tall},
                                           .fixedSize = true,
                                           .panel = edge};
            };
            const TestWindow topBar(desktop, panel(0, 32, TestWindow::Options::Panel::top));
            const TestWindow dock(desktop, panel(height - 64, 64, TestWindow::Options::Panel::bottom));
            const testing::TemporaryFolder folder("kestrune-main-window");
            LineProbe probe(desktop, mainWindowProbe(folder.path() / "MainWindow.ini", page));
            const std::optional<std::string> window = probe.awaitLine("window ", windowStart);
            ASSERT_TRUE(window) << "the probe never showed its window";
            ASSERT_TRUE(probe.awaitLine("placed ", windowStart)) << "the window was never framed";
            ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", window->substr(7)}), 0);
            std::set<std::string> reached;
            for (int step = 0;; ++step) {
                ASSERT_LT(step, 200) << "Tab never came round";
                ASSERT_EQ(desktop.run({"xdotool", "key", "Tab"}), 0);
                const std::optional<std::string> focus = probe.awaitLine("focus ");
                ASSERT_TRUE(focus) << "Tab moved no focus";
                char id[32];
                char kind[16];
                char ring[8];
                char start[8];
                ASSERT_EQ(
                    std::sscanf(focus->c_str(), "focus %31s %15s ring %7s start %7s", id, kind, ring, start),
                    4)
                    << *focus;
                EXPECT_STREQ(kind, "control") << "a scroll area took the focus itself: " << *focus;
                EXPECT_STRNE(ring, "cut") << *focus;
                reachedHidden = reachedHidden || std::string_view(start) == "hidden";
                if (!reached.insert(id).second) {
                    break;
                }
            }
        }
        EXPECT_TRUE(reachedHidden) << screen << ": Tab never reached a control below the part first shown";
    }
}

} // namespace
} // namespace kestrune
