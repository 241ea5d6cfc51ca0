// The real application's tray on a desktop of its own: an Xvfb, a session bus with a stand-in tray
// host (a watcher of status notifier items, as current desktops run one), the simulated keyboard
// driven from outside. The host reads the icon, its spoken label and its menu, and clicks it.

#include "DeviceSimulator/SimulatedKeyboardControl.hpp"
#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "SimulatedKeys.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/HeadlessShells.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/StandInTrayHost.hpp"
#include "Support/XcbQueries.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskContext/DesktopAddOnInstaller.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// A viewable top-level window of the given width, as another X client sees the screen: its place.
std::optional<xcb_rectangle_t> shownWindowOfWidth(const std::string& display, std::uint16_t width) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::optional<xcb_rectangle_t> found;
    auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree != nullptr) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int index = 0; index < xcb_query_tree_children_length(tree) && !found; ++index) {
            auto* geometry =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[index]), nullptr);
            if (geometry != nullptr && geometry->width == width &&
                test::isViewable(connection, children[index])) {
                found = xcb_rectangle_t{geometry->x, geometry->y, geometry->width, geometry->height};
            }
            std::free(geometry);
        }
        std::free(tree);
    }
    xcb_disconnect(connection);
    return found;
}

// Puts the pointer where a user's click on the tray would leave it.
void movePointer(const std::string& display, std::int16_t x, std::int16_t y) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_warp_pointer(connection, XCB_NONE, root, 0, 0, 0, 0, x, y);
    xcb_flush(connection);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

class TrayDesktop : public ::testing::Test {
protected:
    // A user's keyboard, set up: the simulated receiver, onboarding done, the factory knob modes
    // with a press moving to the next one.
    TrayDesktop() {
        RandomUuidGenerator ids;
        Configuration configuration = Configuration::factory(ids);
        configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
        configuration.hasCompletedOnboarding = true;
        ConfigurationStore store(application_.supportFolder(), std::make_shared<LocalFileSystem>(),
                                 std::make_shared<SystemClock>(), std::make_shared<RandomUuidGenerator>());
        EXPECT_TRUE(store.save(configuration).has_value());
    }

    // Asks the simulated keyboard's control socket; true when the request was taken.
    bool control(std::vector<std::string> words) {
        words.insert(words.begin(),
                     {"kestrune-keyboard-control",
                      (application_.supportFolder() / SimulatedKeyboardControl::socketFileName).string()});
        const auto started = spawnProcess({.path = KESTRUNE_KEYBOARD_CONTROL, .arguments = std::move(words)});
        return started && waitForExit(*started) == 0;
    }

    XvfbDesktop desktop_{1280, 800};
    test::PrivateBus bus_;
    test::StandInTrayHost host_{bus_.address()};
    testing::SandboxedApplication application_{KESTRUNE_APPLICATION, desktop_.display(), "kestrune-tray"};
};

TEST_F(TrayDesktop, TheIconSaysTheStateFollowsTheKnobAndItsClickOpensThePanel) {
    ASSERT_TRUE(application_.start({"--autostart", "--simulated-keyboard"}, bus_.address()).has_value());
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return host_.item().has_value(); }, 20s)) << application_.log();

    // The spoken label is the tooltip, in the language in force; so is the menu.
    ASSERT_TRUE(
        XvfbDesktop::waitUntil([&] { return host_.toolTip().find("Kestrune, ") != std::string::npos; }, 10s))
        << host_.toolTip() << "\n"
        << application_.log();
    EXPECT_NE(host_.toolTip().find("Simulated keyboard"), std::string::npos) << host_.toolTip();
    const std::vector<std::string> menu = host_.menuLabels();
    EXPECT_NE(std::ranges::find(menu, "Open the Kestrune window"), menu.end());
    EXPECT_NE(std::ranges::find(menu, "Quit Kestrune"), menu.end());

    // A press of the knob moves to the next mode, whose symbol the icon then draws. The press counts
    // once the keyboard is the application's: its keys are taken.
    ASSERT_TRUE(XvfbDesktop::waitUntil(
        [&] {
            return std::filesystem::exists(application_.supportFolder() /
                                           SimulatedKeyboardControl::socketFileName);
        },
        20s));
    ASSERT_TRUE(XvfbDesktop::waitUntil(
        [&] { return testing::silencedKeysIn(application_.supportFolder()) > 0; }, 20s))
        << application_.log();
    const std::vector<std::uint8_t> before = host_.iconPixels();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(control({"knob", "press"}));
    ASSERT_TRUE(control({"knob", "release"}));
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return host_.iconPixels() != before; }, 10s))
        << application_.log();

    // The host says nothing of where the icon is, so the panel opens at the pointer, where the click
    // was: below it on a tray at the top of the screen, above it on one at the bottom, on the
    // screen either way, and never flush against its edges: as far from them as from the click.
    struct Click {
        std::int16_t x;
        std::int16_t y;
        bool below;
    };
    for (const Click click : {Click{640, 12, true}, Click{1270, 792, false}}) {
        movePointer(desktop_.display(), click.x, click.y);
        ASSERT_TRUE(host_.activate(click.x, click.y));
        std::optional<xcb_rectangle_t> panel;
        ASSERT_TRUE(XvfbDesktop::waitUntil(
            [&] {
                panel = shownWindowOfWidth(desktop_.display(), 320);
                return panel && (click.below ? panel->y > click.y : panel->y + panel->height < click.y);
            },
            10s))
            << click.x << "," << click.y << "\n"
            << application_.log();
        EXPECT_LE(std::abs(panel->y + (click.below ? 0 : panel->height) - click.y), 12) << panel->y;
        EXPECT_LE(panel->x, click.x);
        constexpr int edgeGap = 6;
        EXPECT_GE(panel->x, edgeGap);
        EXPECT_GE(panel->y, edgeGap);
        EXPECT_LE(panel->x + panel->width, 1280 - edgeGap);
        EXPECT_LE(panel->y + panel->height, 800 - edgeGap);
    }
}

// Launched by the user, the icon comes once the window has drawn its first frame, and says the
// state from its first appearance.
TEST_F(TrayDesktop, OpenedByTheUserTheIconFollowsTheWindow) {
    ASSERT_TRUE(application_.start({"--simulated-keyboard"}, bus_.address()).has_value());
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return host_.item().has_value(); }, 20s)) << application_.log();
    EXPECT_NE(host_.toolTip().find("Kestrune, "), std::string::npos) << host_.toolTip();
    EXPECT_FALSE(host_.iconPixels().empty());
}

// A desktop that shows no tray icon, as GNOME ships on Debian and Fedora, with the desktop's
// notifications: started at login, the application says where it is rather than run unseen, and
// opens no window that would take the focus.
class NoTrayDesktop : public ::testing::Test {
protected:
    XvfbDesktop desktop_{1280, 800};
    test::PrivateBus bus_;
    test::StandInService notifications_{
        bus_.address(),
        "org.freedesktop.Notifications",
        {{"/org/freedesktop/Notifications",
          R"(<node><interface name="org.freedesktop.Notifications"><method name="Notify">
             <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
             <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
             <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
             </method></interface></node>)"}},
        {{"org.freedesktop.Notifications.Notify", "(uint32 1,)"}}};
    testing::SandboxedApplication application_{KESTRUNE_APPLICATION, desktop_.display(), "kestrune-no-tray"};
};

TEST_F(NoTrayDesktop, AtLoginTheApplicationSaysWhereItIs) {
    ASSERT_TRUE(application_.start({"--autostart", "--simulated-keyboard"}, bus_.address()).has_value());
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return !notifications_.calls().empty(); }, 20s))
        << application_.log();
    const std::vector<std::string> calls = notifications_.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls.front().find("Kestrune is running and your keys work. This desktop shows no tray icons"),
              std::string::npos)
        << calls.front();
    EXPECT_NE(calls.front().find("'dev.kestrune.Kestrune'"), std::string::npos)
        << "named by its desktop entry";
    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << application_.log();
}

// GNOME as Debian and Fedora ship it, with no StatusNotifier host but our Shell extension: the
// application started at login shows the tray's state and menu in the extension's panel indicator,
// in the language in force, and each item does what the tray's does.
class GnomeWithoutTray : public ::testing::Test {
protected:
    GnomeWithoutTray() {
        LocalFileSystem files;
        const auto installed =
            DesktopAddOnInstaller::forDesktop(DesktopKind::gnome, test::HeadlessGnomeShell::version(),
                                              {session_.dataHome(),
                                               std::make_shared<DBusConnection>(session_.busAddress()),
                                               {},
                                               {"", session_.settingsFile().string()},
                                               std::nullopt,
                                               {},
                                               KESTRUNE_APPLICATION},
                                              files)
                ->install();
        EXPECT_TRUE(installed) << installed.error().message();
        shell_.emplace(session_);
    }

    // The indicator's menu, a line each ("" for the separator); "none" while there is none.
    std::string indicatorMenu() const {
        return shell_->evaluate("(i => i ? i.menu._getMenuItems().map(m => m.label ? m.label.text : '')"
                                ".join('|') : 'none')(Main.panel.statusArea.kestrune)");
    }

    void choose(int line) const {
        shell_->evaluate("Main.panel.statusArea.kestrune.menu._getMenuItems()[" + std::to_string(line) +
                         "].activate(null)");
    }

    test::PrivateDesktopSession session_;
    std::optional<test::HeadlessGnomeShell> shell_;
};

TEST_F(GnomeWithoutTray, ThePanelIndicatorCarriesTheTraysStateAndMenu) {
    ASSERT_TRUE(shell_->isRunning());
    const pid_t application = session_.start(
        {KESTRUNE_APPLICATION, "--autostart", "--simulated-keyboard"},
        {"QT_QPA_PLATFORM=offscreen", "XDG_CURRENT_DESKTOP=GNOME", "XDG_SESSION_TYPE=wayland", "LANGUAGE=es",
         "LC_ALL=C.UTF-8", std::string("WAYLAND_DISPLAY=") + test::HeadlessGnomeShell::waylandDisplay},
        "kestrune");
    std::string menu;
    const auto menuHas = [&](const std::string& part) {
        return [&, part] { return (menu = indicatorMenu()).find(part) != std::string::npos; };
    };
    ASSERT_TRUE(XvfbDesktop::waitUntil(menuHas("Abrir la ventana de Kestrune"), 20s))
        << menu << "\n"
        << session_.logTail("kestrune");
    EXPECT_NE(menu.find("Teclado simulado"), std::string::npos)
        << "the label says what the tray's does: " << menu;
    EXPECT_NE(menu.find("|Salir de Kestrune"), std::string::npos) << menu;
    EXPECT_EQ(shell_->evaluate("Main.panel.statusArea.kestrune.get_first_child().gicon !== null"), "true");
    // The Shell's notifications of the application (this machine may have it say that it cannot
    // post keys): none says that it runs unseen.
    const std::string told = shell_->evaluate(
        "Main.messageTray.getSources().filter(s => s.title === 'Kestrune')"
        ".map(s => s.notifications.map(n => n.bannerBodyText ?? n.body).join('/')).join('|')");
    EXPECT_EQ(told.find("no muestra iconos en la bandeja"), std::string::npos) << told;

    // Lines: the label, the separator, the window, the pause, quit. (The window opens on Qt's
    // offscreen platform, where the Shell does not see it: the headless Shell runs no X server, and
    // this machine's Qt has no Wayland platform.)
    choose(3);
    ASSERT_TRUE(XvfbDesktop::waitUntil(menuHas("|Reanudar Kestrune|"), 20s)) << menu;
    choose(3);
    ASSERT_TRUE(XvfbDesktop::waitUntil(menuHas("|Pausar: el teclado vuelve"), 20s)) << menu;
    choose(4);
    EXPECT_TRUE(session_.endsWithin(application, 20s)) << session_.logTail("kestrune");
    EXPECT_TRUE(XvfbDesktop::waitUntil(menuHas("none"), 20s)) << "gone with the application: " << menu;
}

} // namespace
} // namespace kestrune
