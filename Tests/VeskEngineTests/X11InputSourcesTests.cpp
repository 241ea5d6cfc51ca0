// Keyboard layouts on a real X server, set up with setxkbmap as a desktop would.

#include "Platform/Unix/ProcessSpawn.hpp"
#include "Platform/X11/X11KeyboardGroups.hpp"
#include "Support/XvfbServer.hpp"
#include "VeskEngine/System/X11InputSources.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

TEST(X11InputSourcesTest, SwitchesTheLockedLayoutGroup) {
    test::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.isRunning());
    // The argument list starts with the program's name, as argv does. Two layouts, us and br, give
    // the server two groups to switch between.
    const auto setup =
        spawnProcess({.path = "/usr/bin/setxkbmap",
                      .arguments = {"setxkbmap", "-display", xvfb.display(), "-layout", "us,br"}});
    ASSERT_TRUE(setup);
    // The layouts must be in place before the groups are opened, so wait for setxkbmap to finish.
    ASSERT_EQ(waitForExit(*setup), 0);

    auto groups = X11KeyboardGroups::open(xvfb.display());
    ASSERT_TRUE(groups) << groups.error();
    X11InputSources sources(std::move(*groups));
    const auto selectable = sources.selectableSourceIDs();
    ASSERT_TRUE(selectable);
    ASSERT_EQ(selectable->size(), 2u);
    // The server starts in its first group, so the first source is the current one.
    EXPECT_EQ(sources.currentSourceID(), selectable->front());

    // Switching there and back shows that the current source is read from the server's state and
    // follows each selection.
    EXPECT_TRUE(sources.select(selectable->back()));
    EXPECT_EQ(sources.currentSourceID(), selectable->back());
    EXPECT_TRUE(sources.select(selectable->front()));
    EXPECT_EQ(sources.currentSourceID(), selectable->front());
    // An id that matches no group is reported as a refusal from XKB.
    EXPECT_EQ(sources.select("no such layout"),
              SystemResult<void>(std::unexpected(SystemCommandError::systemRefused("XKB"))));
}

TEST(X11InputSourcesTest, WithoutADisplaySwitchingIsUnsupported) {
    // Null stands for having no keyboard groups: listing and selecting report an error, while the
    // current source is simply absent.
    X11InputSources sources(nullptr);
    const SystemResult<void> unsupported = std::unexpected(SystemCommandError::unsupportedOnThisMac());
    EXPECT_EQ(sources.selectableSourceIDs().error(), SystemCommandError::unsupportedOnThisMac());
    EXPECT_EQ(sources.currentSourceID(), std::nullopt);
    EXPECT_EQ(sources.select("English (US)"), unsupported);
}

} // namespace
} // namespace kestrune
