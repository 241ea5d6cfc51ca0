#include "Platform/Unix/ProcessSpawn.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/XvfbDesktop.hpp"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// The probe process with the main window open, and the lines it prints.
class ProbedWindow {
public:
    ProbedWindow(const XvfbDesktop& desktop, const std::filesystem::path& frameFile) {
        int toProbe[2];
        int fromProbe[2];
        if (::pipe(toProbe) != 0 || ::pipe(fromProbe) != 0) {
            return;
        }
        const auto pid =
            spawnProcess({.path = KESTRUNE_MAIN_WINDOW_PROBE,
                          .arguments = {KESTRUNE_MAIN_WINDOW_PROBE, frameFile.string()},
                          .standardInput = toProbe[0],
                          .standardOutput = fromProbe[1],
                          .standardError = STDERR_FILENO,
                          .environment = std::vector<std::string>{
                              "DISPLAY=" + desktop.display(), "QT_QPA_PLATFORM=xcb", "HOME=/nonexistent"}});
        ::close(toProbe[0]);
        ::close(fromProbe[1]);
        input_ = toProbe[1];
        output_ = fromProbe[0];
        if (pid) {
            pid_ = *pid;
        }
    }
    ~ProbedWindow() {
        ::close(input_);
        if (pid_ > 0) {
            waitForExit(pid_);
        }
        ::close(output_);
    }

    // The next line that starts with `prefix`, skipping the others; none after a few seconds.
    std::optional<std::string> awaitLine(std::string_view prefix) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        for (;;) {
            if (const auto end = pending_.find('\n'); end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                if (line.starts_with(prefix)) {
                    return line;
                }
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{.fd = output_, .events = POLLIN, .revents = 0};
            if (left <= 0ms || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            char buffer[256];
            const ssize_t count = ::read(output_, buffer, sizeof buffer);
            if (count <= 0) {
                return std::nullopt;
            }
            pending_.append(buffer, static_cast<std::size_t>(count));
        }
    }

    void showAgain() { (void)!::write(input_, "show\n", 5); }

private:
    int input_ = -1;
    int output_ = -1;
    pid_t pid_ = -1;
    std::string pending_;
};

TEST(MainWindowOnADesktop, TheWindowManagersMinimiseRestoreAndCloseReachTheController) {
    const XvfbDesktop desktop;
    const testing::TemporaryFolder folder("kestrune-main-window");
    ProbedWindow probe(desktop, folder.path() / "MainWindow.ini");
    EXPECT_EQ(probe.awaitLine("showing"), "showing 1 closing 0");
    const std::optional<std::string> window = probe.awaitLine("window ");
    ASSERT_TRUE(window) << "the probe never showed its window";
    const std::string id = window->substr(7);

    ASSERT_EQ(desktop.run({"xdotool", "windowminimize", "--sync", id}), 0);
    EXPECT_EQ(probe.awaitLine("showing"), "showing 0 closing 0");
    ASSERT_EQ(desktop.run({"wmctrl", "-i", "-a", id}), 0);
    EXPECT_EQ(probe.awaitLine("showing"), "showing 1 closing 0");

    // Closed by the window manager: hidden, not gone, and the same window comes back.
    ASSERT_EQ(desktop.run({"wmctrl", "-i", "-c", id}), 0);
    EXPECT_EQ(probe.awaitLine("showing"), "showing 0 closing 1");
    probe.showAgain();
    EXPECT_EQ(probe.awaitLine("showing"), "showing 1 closing 0");
}

// A laptop's screen lower than the window's layout: the window opens inside the screen, centred,
// its title bar on the screen, and can still be made as small as the screen.
TEST(MainWindowOnADesktop, OnASmallScreenTheWindowOpensCentredInsideIt) {
    for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const XvfbDesktop desktop(width, height);
        const testing::TemporaryFolder folder("kestrune-main-window");
        ProbedWindow probe(desktop, folder.path() / "MainWindow.ini");
        const std::optional<std::string> placed = probe.awaitLine("placed ");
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

} // namespace
} // namespace kestrune
