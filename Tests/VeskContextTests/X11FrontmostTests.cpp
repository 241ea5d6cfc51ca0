/*
 * Activates real windows with xdotool on an Xvfb display and checks which app references a
 * FrontmostAppWatcher reports through X11AppActivations. Each window differs in class and process
 * ID, so the test covers an app with a desktop entry, one without, the application itself and a
 * window of no app. Changes are collected by running the manual main loop between activations, and
 * the whole sequence is compared at the end. A second test starts the watcher on a display that
 * cannot be opened.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskContext/FrontmostAppWatcher.hpp"
#include "VeskContext/X11AppActivations.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

const std::filesystem::path x11Fixtures = KESTRUNE_TEST_DATA_DIR "/applications";

// The --sync option makes xdotool wait until the window is active, so successive calls cannot
// overtake each other. A failed ASSERT_EQ leaves only this helper; the calling test goes on.
void activate(const XvfbDesktop& desktop, const TestWindow& window) {
    ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(window.id())}), 0);
}

// Real activations on a private desktop: the editor's window class belongs to the "code" entry,
// the terminal's to no entry at all, one window is the application's own, and one, of the
// terminal's process, has no class: it belongs to no app, so the all-apps profile applies.
TEST(X11Frontmost, ProfilesFollowTheActivatedWindowsApp) {
    const XvfbDesktop desktop;
    TestWindow editor(desktop, {.instance = "code", .className = "Code", .pid = 4001});
    TestWindow terminal(desktop, {.instance = "st", .className = "St", .pid = 4002});
    TestWindow ours(desktop, {.instance = "kestrune", .className = "Kestrune", .pid = getpid()});
    // Shares process ID 4002 with the terminal, so a lookup by process would wrongly give "St"
    // here instead of no app.
    TestWindow nameless(desktop, {.instance = "", .className = "", .pid = 4002});
    activate(desktop, editor);

    ManualExecutor mainLoop;
    auto activations = std::make_shared<X11AppActivations>(
        mainLoop, std::vector<std::filesystem::path>{x11Fixtures / "system"}, desktop.display());
    FrontmostAppWatcher watcher(activations, ProcessIdentity::current());
    std::vector<std::optional<AppReference>> changes;
    watcher.setOnChange([&](const std::optional<AppReference>& app) { changes.push_back(app); });

    // Must precede start(), which already resolves the localized name expected below.
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    watcher.start();
    EXPECT_EQ(watcher.current(), (AppReference{"code", "Código"})) << "known before start returns";

    const auto changesReach = [&](std::size_t count) {
        return XvfbDesktop::waitUntil([&] {
            mainLoop.runUntilIdle();
            return changes.size() >= count;
        });
    };
    activate(desktop, terminal);
    ASSERT_TRUE(changesReach(2));
    activate(desktop, ours);
    activate(desktop, editor);
    ASSERT_TRUE(changesReach(3));
    activate(desktop, nameless);
    // A window without a class is reported as an empty optional, which counts as a change of its
    // own, unlike the application's own window.
    ASSERT_TRUE(changesReach(4));
    activate(desktop, ours);
    activate(desktop, terminal);
    // The own window is skipped again, so the terminal follows the empty entry and is reported a
    // second time as the fifth change.
    ASSERT_TRUE(changesReach(5));
    EXPECT_THAT(changes, ElementsAre(AppReference{"code", "Código"}, AppReference{"St", "St"},
                                     AppReference{"code", "Código"}, std::nullopt, AppReference{"St", "St"}));

    watcher.stop();
    activate(desktop, editor);
    // Gives a late activation 200 ms to show up. After stop() the editor's activation must not add
    // a sixth entry.
    XvfbDesktop::waitUntil([&] { return mainLoop.runUntilIdle() > 0; }, std::chrono::milliseconds(200));
    EXPECT_EQ(changes.size(), 5u);
}

TEST(X11Frontmost, WithoutADisplayThereIsNoFrontmostApp) {
    ManualExecutor mainLoop;
    auto activations =
        std::make_shared<X11AppActivations>(mainLoop, std::vector<std::filesystem::path>{}, ":4244");
    FrontmostAppWatcher watcher(activations, ProcessIdentity::current());
    watcher.start();
    EXPECT_EQ(watcher.current(), std::nullopt);
    EXPECT_EQ(mainLoop.runUntilIdle(), 0u);
}

} // namespace
} // namespace kestrune
