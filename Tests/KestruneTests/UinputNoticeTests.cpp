// The real application in a sway session on a host without /dev/uinput, through which alone keys
// are posted under Wayland: it says so once, in its window, leaves the keys their own function,
// and a key pressed afterwards adds nothing to the notice. Its window is read as a screen reader reads it;
// the simulated keyboard is driven from outside through the keyboard control tool.

#include "DeviceSimulator/SimulatedKeyboardControl.hpp"
#include "Kestrune/ShellStrings.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "SimulatedKeys.hpp"
#include "Support/ControlFinder.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/HeadlessSway.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long the loaded machine may take to show what is awaited; each wait ends when it shows.
constexpr auto showPatience = 60s;

TEST(UinputNotice, WithoutUinputInAWaylandSessionTheWindowSaysOnceThatKeysCannotBePosted) {
    const test::HeadlessSway sway;
    ASSERT_TRUE(sway.isRunning());
    // Its window shows on an X display of the test's own, as an Xwayland app's would: sway's
    // Xwayland lets in only the user sway runs as.
    const XvfbDesktop screen;
    testing::SandboxedApplication application(KESTRUNE_APPLICATION, screen.display());
    application.joinWaylandSession({"WAYLAND_DISPLAY=" + sway.waylandDisplay(),
                                    "SWAYSOCK=" + sway.swaySocket(), "XDG_CURRENT_DESKTOP=sway"});
    application.hideUinput();

    // F5 posts ⌘R.
    RandomUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
    configuration.hasCompletedOnboarding = true;
    configuration = settingAction(
        configuration,
        Action::shortcut(KeyCombo{.keyCode = 0x0F, .modifiers = Modifiers::command(), .label = "⌘R"}),
        KeyControl::f5, configuration.globalProfile().id);
    ConfigurationStore store(application.supportFolder(), std::make_shared<LocalFileSystem>(),
                             std::make_shared<SystemClock>(), std::make_shared<RandomUuidGenerator>());
    ASSERT_TRUE(store.save(configuration).has_value());

    test::PrivateBus bus;
    application.showToScreenReaders();
    ASSERT_TRUE(application.start({"--simulated-keyboard"}, bus.address()).has_value());
    testing::ControlFinder finder(KESTRUNE_SYSTEM_PYTHON, KESTRUNE_CONTROL_FINDER, bus.address());
    const std::string notice =
        L10n::translate(ShellStrings::noUinput, AppLanguage::english, ShellStrings::table());
    const testing::ControlFinder::Control shown{.role = "label", .name = notice};
    const auto found = finder.centreOf(application.process(), shown, showPatience);
    ASSERT_TRUE(found) << found.error() << "\n" << application.log();

    const fs::path socket = application.supportFolder() / SimulatedKeyboardControl::socketFileName;
    const auto press = [&](const char* key) {
        for (const char* step : {"press", "release"}) {
            auto tool = spawnProcess(SpawnRequest{
                .path = KESTRUNE_KEYBOARD_CONTROL,
                .arguments = {"kestrune-keyboard-control", socket.string(), step, key},
            });
            ASSERT_TRUE(tool);
            ASSERT_EQ(waitForExit(*tool), 0) << step << " " << key;
        }
    };
    // The keys keep their own function, as the notice says: none is taken from the keyboard, and
    // a press reaches no function of the application's, which says nothing more.
    EXPECT_EQ(testing::silencedKeysIn(application.supportFolder()), 0u);
    press("f5");
    const auto still = finder.centreOf(application.process(), shown, showPatience);
    EXPECT_TRUE(still) << still.error();
    EXPECT_EQ(testing::silencedKeysIn(application.supportFolder()), 0u);

    ASSERT_EQ(::kill(application.process(), SIGTERM), 0);
    EXPECT_EQ(application.exitWithin(15s), 0) << application.log();
}

} // namespace
} // namespace kestrune
