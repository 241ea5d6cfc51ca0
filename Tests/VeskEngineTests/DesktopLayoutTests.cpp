// Switching keyboard layouts on the real compositors, through the services the application builds
// for the session, and the layout that typed text uses read back from the compositor each time.

#include "EngineDoubles.hpp"
#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Input/DesktopKeyboardLayout.hpp"
#include "Platform/Input/SessionInputSources.hpp"
#include "Platform/Input/SwayInputSources.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Platform/Wayland/SwayIpc.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/HeadlessShells.hpp"
#include "Support/HeadlessSway.hpp"
#include "VeskEngine/System/LiveSystemServices.hpp"
#include "VeskEngine/System/SystemCommander.hpp"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

class KWinLayoutTest : public ::testing::Test {
protected:
    // KWin's own word on the layout in force.
    std::optional<std::uint32_t> layoutInForce() const {
        const auto reply =
            bus->call({"org.kde.keyboard", "/Layouts", "org.kde.KeyboardLayouts", "getLayout", {}},
                      std::chrono::seconds(2));
        const auto* index =
            reply && !reply->values.empty() ? std::get_if<std::uint32_t>(&reply->values[0]) : nullptr;
        return index ? std::optional(*index) : std::nullopt;
    }

    // Three layouts in KWin's settings, before KWin starts.
    static bool configured(const test::PrivateDesktopSession& session) {
        std::filesystem::create_directories(session.configHome());
        std::ofstream(session.configHome() / "kxkbrc")
            << "[Layout]\nUse=true\nLayoutList=us,de,br\nVariantList=,nodeadkeys,\n";
        return true;
    }

    test::PrivateDesktopSession session;
    bool layoutsConfigured = configured(session);
    test::HeadlessKWin kwin{session, 1};
    std::shared_ptr<DBusConnection> bus = std::make_shared<DBusConnection>(session.busAddress());
    DesktopSession desktop{.kind = DesktopKind::plasma,
                           .waylandDisplay =
                               (session.runtimeFolder() / test::HeadlessKWin::waylandDisplay).string(),
                           .x11Display = {},
                           .swaySocket = {}};
    UserFolders folders{.home = session.dataHome().parent_path(), .configHome = session.configHome()};
};

TEST_F(KWinLayoutTest, TheLayoutCommandSwitchesKWinsLayoutAndTypingFollowsIt) {
    ASSERT_TRUE(kwin.isRunning());
    ASSERT_TRUE(
        testing::eventually([&] { return layoutInForce().has_value(); }, [] {}, std::chrono::seconds(10)))
        << "KWin serves its layouts";
    const std::shared_ptr<DesktopInputSources> sources = sessionInputSources(desktop, bus, nullptr, folders);
    ASSERT_TRUE(sources);
    ManualExecutor loop;
    test::RecordingOpener opener;
    test::RecordingPoster poster;
    const DBusBuses buses{bus, test::connectionTo("unix:path=/nonexistent/system")};
    LiveSystemServices live(opener, poster, loop, folders, buses, desktop, sources, nullptr);
    SystemCommander commander(live.services(), loop, [](const std::string&) {});
    const DesktopKeyboardLayout typing(
        DesktopKind::plasma, [](std::string_view) { return std::nullopt; },
        {.gnomeSettings = {}, .plasmaConfiguration = folders.configHome / "kxkbrc"}, sources);

    struct Step {
        std::uint32_t inForce;
        XkbLayout typed;
    };
    // Each press takes the next layout, wrapping; the variant is kxkbrc's for that place.
    const Step steps[] = {{1, {"de", "nodeadkeys"}}, {2, {"br", ""}}, {0, {"us", ""}}};
    EXPECT_EQ(typing.current(), (XkbLayout{"us", ""}));
    for (const Step& step : steps) {
        std::optional<ActionResult> result;
        commander.perform(SystemCommand::nextInputSource, [&](ActionResult outcome) { result = outcome; });
        loop.runUntilIdle();
        ASSERT_EQ(result, ActionResult());
        EXPECT_TRUE(testing::eventually([&] { return layoutInForce() == step.inForce; }))
            << "KWin has layout " << layoutInForce().value_or(99) << ", not " << step.inForce;
        EXPECT_EQ(typing.current(), step.typed);
    }
    EXPECT_TRUE(poster.events.empty()) << "no key combination stands in for the switch";
}

// The user's keyboard is one sway configures from its `input` settings: the keyboard sway reads
// from a window of its own on an Xvfb stands for it. (A virtual keyboard will not do: its client
// brings its own keymap, which sway after 1.7 leaves as it is.)
class SwayLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sway.isRunning());
        sway.command("input type:keyboard xkb_layout \"us,de,br\"");
        sway.command("input type:keyboard xkb_variant \",nodeadkeys,\"");
    }

    std::optional<std::size_t> layoutInForce() const {
        const auto keyboards = ipc.keyboards();
        return keyboards && !keyboards->empty() ? keyboards->front().activeLayout : std::nullopt;
    }

    test::HeadlessSway sway{{.keyboard = true}};
    SwayIpc ipc{sway.swaySocket()};
};

TEST_F(SwayLayoutTest, TheLayoutCommandSwitchesSwaysLayoutAndTypingFollowsIt) {
    const DesktopSession desktop{.kind = DesktopKind::wlroots,
                                 .waylandDisplay = sway.waylandDisplay(),
                                 .x11Display = {},
                                 .swaySocket = sway.swaySocket()};
    // sway was given its layouts in its own configuration, not in its environment: their XKB
    // names come from its descriptions of them.
    const std::shared_ptr<DesktopInputSources> sources =
        std::make_shared<SwayInputSources>(SwayIpc(sway.swaySocket()), std::nullopt, std::nullopt);
    ManualExecutor loop;
    test::RecordingOpener opener;
    test::RecordingPoster poster;
    const DBusBuses noBuses{test::connectionTo("unix:path=/nonexistent/session"),
                            test::connectionTo("unix:path=/nonexistent/system")};
    LiveSystemServices live(opener, poster, loop, UserFolders{.home = "/nonexistent/home"}, noBuses, desktop,
                            sources, nullptr);
    SystemCommander commander(live.services(), loop, [](const std::string&) {});
    const DesktopKeyboardLayout typing(
        DesktopKind::wlroots, [](std::string_view) { return std::nullopt; }, {}, sources);

    struct Step {
        std::size_t inForce;
        XkbLayout typed;
    };
    const Step steps[] = {{1, {"de", "nodeadkeys"}}, {2, {"br", ""}}, {0, {"us", ""}}};
    ASSERT_EQ(layoutInForce(), 0u);
    EXPECT_EQ(typing.current(), (XkbLayout{"us", ""}));
    for (const Step& step : steps) {
        std::optional<ActionResult> result;
        commander.perform(SystemCommand::nextInputSource, [&](ActionResult outcome) { result = outcome; });
        loop.runUntilIdle();
        ASSERT_EQ(result, ActionResult());
        EXPECT_EQ(layoutInForce(), step.inForce);
        EXPECT_EQ(typing.current(), step.typed);
    }
    EXPECT_TRUE(poster.events.empty()) << "no key combination stands in for the switch";

    // Lists the session gave sway in its environment, one name for each layout, name them first.
    const SwayInputSources fromTheSession(SwayIpc(sway.swaySocket()), "us,de,br", ",deadacute,");
    std::vector<std::optional<XkbLayout>> named;
    for (const DesktopInputSource& source :
         fromTheSession.list().value_or(DesktopInputSourceList{}).sources) {
        named.push_back(source.layout);
    }
    EXPECT_EQ(named, (std::vector<std::optional<XkbLayout>>{XkbLayout{"us", ""}, XkbLayout{"de", "deadacute"},
                                                            XkbLayout{"br", ""}}));
}

// A typing tool's virtual keyboard comes with a keymap of its own, whose one layout has no name
// (sway lists it as null), and sway lists the newest keyboard first: the user's keyboard and its
// layouts are still the ones read.
TEST_F(SwayLayoutTest, AVirtualKeyboardWithAnUnnamedLayoutLeavesTheUsersLayoutsReadable) {
    const auto typist =
        spawnProcess({.path = "/usr/bin/wtype",
                      .arguments = {"wtype", "x", "-s", "3600000"},
                      .newProcessGroup = true,
                      .environment = std::vector<std::string>{"WAYLAND_DISPLAY=" + sway.waylandDisplay()}});
    ASSERT_TRUE(typist) << "no wtype (install it with scripts/setup.sh)";
    std::string readFailure;
    EXPECT_TRUE(testing::eventually([&] {
        const auto listed = ipc.keyboards();
        readFailure = listed ? "" : listed.error();
        return listed &&
               std::ranges::count(*listed, std::vector<std::string>{""}, &SwayKeyboard::layoutNames) == 1;
    })) << "the typing tool's keyboard is listed with its unnamed layout "
        << readFailure;
    const SwayInputSources sources(SwayIpc(sway.swaySocket()), std::nullopt, std::nullopt);
    const auto list = sources.list();
    ::kill(-*typist, SIGKILL);
    waitForExit(*typist);
    ASSERT_TRUE(list) << list.error();
    std::vector<std::optional<XkbLayout>> layouts;
    for (const DesktopInputSource& source : list->sources) {
        layouts.push_back(source.layout);
    }
    EXPECT_EQ(layouts, (std::vector<std::optional<XkbLayout>>{
                           XkbLayout{"us", ""}, XkbLayout{"de", "nodeadkeys"}, XkbLayout{"br", ""}}));
    EXPECT_EQ(list->current, 0u);
}

} // namespace
} // namespace kestrune
