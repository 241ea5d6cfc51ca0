#include "Support/LineProbe.hpp"
#include "Support/XvfbDesktop.hpp"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// The waves step every 320 ms: a second holds three steps, over which waves that stand still must
// not start stepping.
constexpr auto severalSteps = 1s;
// How long what the probe should tell may take on a loaded machine; it comes as soon as it is so.
constexpr auto loadedProbePatience = 60s;

TEST(IndicatorOnADesktop, TheWavesStepOnlyWhileTheirWindowIsSeen) {
    const XvfbDesktop desktop;
    LineProbe probe(desktop, {KESTRUNE_INDICATOR_PROBE});
    const std::optional<std::string> window = probe.awaitLine("window ", loadedProbePatience);
    ASSERT_TRUE(window) << "the probe never showed its window";
    const std::string id = window->substr(7);
    ASSERT_EQ(probe.awaitLine("stepping", loadedProbePatience), "stepping 1");
    EXPECT_TRUE(probe.awaitLine("painted", loadedProbePatience));

    // Minimised, and on another of the desktop's workspaces (where the window manager unmaps it
    // without minimising it): they stand still until the window is back, and are painted again.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> aways{
        {{"xdotool", "windowminimize", "--sync", id}, {"wmctrl", "-i", "-a", id}},
        {{"wmctrl", "-s", "1"}, {"wmctrl", "-s", "0"}},
    };
    for (const auto& [away, back] : aways) {
        SCOPED_TRACE(away.front() + " " + away[1]);
        ASSERT_EQ(desktop.run(away), 0);
        EXPECT_EQ(probe.awaitLine("stepping", loadedProbePatience), "stepping 0");
        const std::vector<std::string> whileAway = probe.linesOver(severalSteps);
        EXPECT_EQ(std::ranges::find(whileAway, "stepping 1"), whileAway.end());
        ASSERT_EQ(desktop.run(back), 0);
        EXPECT_EQ(probe.awaitLine("stepping", loadedProbePatience), "stepping 1");
        EXPECT_TRUE(probe.awaitLine("painted", loadedProbePatience));
    }

    // Covered whole by another window, which the X server tells though Qt's platform does not: they
    // stand still until the cover goes.
    {
        const TestWindow cover(
            desktop,
            {.instance = "cover", .className = "Cover", .pid = std::nullopt, .frame = {0, 0, 1280, 800}});
        EXPECT_EQ(probe.awaitLine("stepping", loadedProbePatience), "stepping 0");
        const std::vector<std::string> covered = probe.linesOver(severalSteps);
        EXPECT_EQ(std::ranges::find(covered, "stepping 1"), covered.end());
    }
    EXPECT_EQ(probe.awaitLine("stepping", loadedProbePatience), "stepping 1");
    EXPECT_TRUE(probe.awaitLine("painted", loadedProbePatience));
}

} // namespace
} // namespace kestrune
