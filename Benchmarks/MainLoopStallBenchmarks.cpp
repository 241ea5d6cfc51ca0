// How long the real application's main loop is held, on a desktop of its own (Xvfb with openbox, no
// desktop add-on) and on the simulated keyboard. The application logs the longest time its loop
// left due work waiting; the goal is under 20 ms.
//
// - Over window commands and posted combinations: driven from outside, 100 presses of a key bound to
//   a window command and 100 of one bound to a combination, with a window of our own in front.
// - Over the main window's first paint: a user's start, onboarding done, the window showing its
//   keyboard area; a start each run, reported as the median and the longest of the runs.

#include "DeviceSimulator/SimulatedKeyboardControl.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <expected>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int pressesOfEach = 100;
constexpr std::string_view stallLine = "the main loop's longest stall: ";
// Logged once the main window's first frame and every picture it went without are drawn.
constexpr std::string_view settledLine = "the main window has settled";

// The factory configuration, on the simulated keyboard.
Configuration simulatedKeyboardConfiguration() {
    RandomUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
    return configuration;
}

bool writeConfiguration(const fs::path& supportFolder, const Configuration& configuration) {
    ConfigurationStore store(supportFolder, std::make_shared<LocalFileSystem>(),
                             std::make_shared<SystemClock>(), std::make_shared<RandomUuidGenerator>());
    return store.save(configuration).has_value();
}

// F5 puts the window in front on the left half, F6 is ⌘R (Ctrl+R here).
Configuration commandAndComboConfiguration() {
    Configuration configuration = simulatedKeyboardConfiguration();
    const Uuid global = configuration.globalProfile().id;
    configuration =
        settingAction(configuration, Action::window(WindowCommand::leftHalf), KeyControl::f5, global);
    return settingAction(
        configuration,
        Action::shortcut(KeyCombo{.keyCode = 0x0F, .modifiers = Modifiers::command(), .label = "⌘R"}),
        KeyControl::f6, global);
}

// Ends the run as the session does and reads the longest stall it logged; an error tells why not.
std::expected<double, std::string> longestStallOnTerminate(testing::SandboxedApplication& application) {
    ::kill(application.process(), SIGTERM);
    if (application.exitWithin(15s) != 0) {
        return std::unexpected("it did not end well on SIGTERM:\n" + application.log());
    }
    const std::string log = application.log();
    const std::size_t line = log.find(stallLine);
    if (line == std::string::npos) {
        return std::unexpected("no stall in the log:\n" + log);
    }
    return std::stod(log.substr(line + stallLine.size()));
}

// A plain window that a window command can move and that takes the posted keys.
class FrontWindow {
public:
    explicit FrontWindow(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 100, 100, 500, 400, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }
    ~FrontWindow() { xcb_disconnect(connection_); }
    std::uint32_t id() const { return window_; }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

void BM_MainLoopStallOverWindowCommandsAndCombos(benchmark::State& state) {
    XvfbDesktop desktop;
    testing::SandboxedApplication application(KESTRUNE_APPLICATION, desktop.display(), "kestrune-stall");
    if (!writeConfiguration(application.supportFolder(), commandAndComboConfiguration())) {
        state.SkipWithError("the configuration could not be written");
        return;
    }
    const fs::path control = application.supportFolder() / SimulatedKeyboardControl::socketFileName;
    double longestStall = 0;
    for (auto _ : state) {
        if (!application.start({"--autostart", "--simulated-keyboard"})) {
            state.SkipWithError("the application did not start");
            return;
        }
        if (!XvfbDesktop::waitUntil([&] { return fs::exists(control); }, 20s)) {
            state.SkipWithError(("no keyboard control:\n" + application.log()).c_str());
            return;
        }
        const FrontWindow window(desktop.display());
        desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(window.id())});
        for (int press = 0; press < pressesOfEach; ++press) {
            for (const char* key : {"f5", "f6"}) {
                if (!SimulatedKeyboardControl::request(control, std::string("press ") + key) ||
                    !SimulatedKeyboardControl::request(control, std::string("release ") + key)) {
                    state.SkipWithError(
                        ("the keyboard control stopped answering:\n" + application.log()).c_str());
                    return;
                }
            }
        }
        const auto stall = longestStallOnTerminate(application);
        if (!stall) {
            state.SkipWithError(stall.error().c_str());
            return;
        }
        longestStall = *stall;
    }
    state.counters["longest_stall_ms"] = longestStall;
}

BENCHMARK(BM_MainLoopStallOverWindowCommandsAndCombos)->Iterations(1)->Unit(benchmark::kSecond);

void BM_MainLoopStallOverFirstPaint(benchmark::State& state) {
    XvfbDesktop desktop;
    testing::SandboxedApplication application(KESTRUNE_APPLICATION, desktop.display(), "kestrune-paint");
    Configuration onboarded = simulatedKeyboardConfiguration();
    onboarded.hasCompletedOnboarding = true;
    if (!writeConfiguration(application.supportFolder(), onboarded)) {
        state.SkipWithError("the configuration could not be written");
        return;
    }
    const auto windowSettles = [&] { return application.log().find(settledLine) != std::string::npos; };
    std::vector<double> stalls;
    for (auto _ : state) {
        if (!application.start({"--simulated-keyboard"})) {
            state.SkipWithError("the application did not start");
            return;
        }
        // The end comes once the window is drawn in full: the frames that drew what the first went
        // without count too.
        if (!XvfbDesktop::waitUntil(windowSettles, 20s)) {
            state.SkipWithError(("the window did not settle:\n" + application.log()).c_str());
            return;
        }
        const auto stall = longestStallOnTerminate(application);
        if (!stall) {
            state.SkipWithError(stall.error().c_str());
            return;
        }
        stalls.push_back(*stall);
    }
    std::ranges::sort(stalls);
    state.counters["median_stall_ms"] = stalls[stalls.size() / 2];
    state.counters["longest_stall_ms"] = stalls.back();
}

BENCHMARK(BM_MainLoopStallOverFirstPaint)->Iterations(7)->Unit(benchmark::kSecond);

} // namespace
} // namespace kestrune
