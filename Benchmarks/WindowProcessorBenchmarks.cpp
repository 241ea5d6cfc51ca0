// What the real application's window costs the processor while the user only looks at it: the
// application on a desktop of its own (Xvfb with openbox; its widgets painted by Qt's raster
// engine, in software), with a session bus of its own, its window at 1040 × 800 and active. Each
// figure is the process's processor time (user and system, all its threads, in clock ticks) over
// 10 s, as a share of one core.
//
// - `windowProcessorShare/lightsPreview`: the lights page with the pointer on each animated
//   effect's card, which the drawing previews at 24 frames a second, one effect after the other;
//   beside it, the same window idle on the keyboard page, and the lights page running an effect
//   with the window minimised, where no frame is to be drawn. Goals: at most 10 % of one core for
//   any effect, 5 % for most.
// - `windowProcessorShare/onboarding`: a first start, an empty home: the onboarding opens at the
//   keyboard's choice, where the radio waves beside "Press a key on the R38" step every 320 ms;
//   beside it, the same window minimised, where they stand still. Goal, minimised: nothing
//   measurable, as a program with no window.

#include "OffscreenViews.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Design/Views/StatusLamp.hpp"
#include "VeskUI/Lights/Views/LightEffectGrid.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Window/MainHeader.hpp"
#include "VeskUI/Window/MainWindowLayout.hpp"

#include <QPoint>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

constexpr auto measuredTime = 10s;
constexpr int windowWidth = 1040, windowHeight = 800;
// Where the main window's areas begin: below the header and its hairline.
constexpr int areaTop = MainHeader::height + 1;

// The process's user and system time so far, all its threads, in clock ticks; none once it ended.
std::optional<long long> processorTicks(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return std::nullopt;
    }
    // The fields after the command's name, in parentheses: the state is the third, user and
    // system time the 14th and 15th.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long long user = 0, system = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) {
            user = std::stoll(field);
        } else if (index == 15) {
            system = std::stoll(field);
        }
    }
    return user + system;
}

// A window's pixels in a band of rows, as another X client reads them; empty when it cannot.
std::vector<std::uint32_t> windowRows(const std::string& display, std::uint32_t window, int top, int rows) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    std::vector<std::uint32_t> band;
    auto* image = xcb_get_image_reply(connection,
                                      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                                    static_cast<std::int16_t>(top), windowWidth,
                                                    static_cast<std::uint16_t>(rows), ~0u),
                                      nullptr);
    if (image != nullptr) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        band.assign(pixels, pixels + xcb_get_image_data_length(image) / 4);
    }
    std::free(image);
    xcb_disconnect(connection);
    return band;
}

// The application on the simulated keyboard, its window placed and sized; it ends with the value.
class MeasuredWindow {
public:
    explicit MeasuredWindow(const std::string& prefix)
        : application_(KESTRUNE_APPLICATION, desktop_.display(), prefix) {}
    ~MeasuredWindow() {
        if (application_.process() > 0) {
            ::kill(application_.process(), SIGTERM);
            application_.exitWithin(15s);
        }
    }

    // Onboarded on the simulated keyboard (or a first start, with an empty home), its window
    // shown, placed at the screen's top left, sized and active; an error tells why not.
    std::optional<std::string> start(bool isOnboarded) {
        if (isOnboarded && !writeOnboardedConfiguration()) {
            return "the configuration could not be written";
        }
        if (!application_.start({"--simulated-keyboard"}, bus_.address())) {
            return "the application did not start";
        }
        std::string found;
        XvfbDesktop::waitUntil(
            [&] {
                found = desktop_.outputOf({"xdotool", "search", "--onlyvisible", "--name", "^Kestrune$"});
                return !found.empty();
            },
            20s);
        if (found.empty()) {
            return "no window:\n" + application_.log();
        }
        window_ = std::stoul(found);
        const std::string id = std::to_string(window_);
        // The window fits itself to the screen again once the window manager has framed it, which
        // may come after the size is asked for: it is asked for until the window keeps it.
        const std::string size =
            "WIDTH=" + std::to_string(windowWidth) + "\nHEIGHT=" + std::to_string(windowHeight) + "\n";
        std::string geometry;
        const bool isSized = XvfbDesktop::waitUntil(
            [&] {
                desktop_.run({"xdotool", "windowsize", "--sync", id, std::to_string(windowWidth),
                              std::to_string(windowHeight)});
                desktop_.run({"xdotool", "windowmove", "--sync", id, "0", "0"});
                desktop_.run({"xdotool", "windowactivate", "--sync", id});
                std::this_thread::sleep_for(500ms);
                geometry = desktop_.outputOf({"xdotool", "getwindowgeometry", "--shell", id});
                return geometry.find(size) != std::string::npos;
            },
            20s);
        if (!isSized) {
            return "the window did not keep its size:\n" + geometry;
        }
        // The first paint and the loads behind it.
        std::this_thread::sleep_for(3s);
        return std::nullopt;
    }

    // The process's share of one core over the measured time; none once it ended.
    std::optional<double> processorShare() const {
        const auto before = processorTicks(application_.process());
        std::this_thread::sleep_for(measuredTime);
        const auto after = processorTicks(application_.process());
        if (!before || !after) {
            return std::nullopt;
        }
        const double ticksPerSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
        return static_cast<double>(*after - *before) / ticksPerSecond /
               std::chrono::duration<double>(measuredTime).count();
    }

    void movePointer(QPoint at) {
        desktop_.run({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(at.x()),
                      std::to_string(at.y())});
    }
    void click(QPoint at) {
        movePointer(at);
        desktop_.run({"xdotool", "click", "1"});
    }
    // The share once the window is minimised and a second has passed; none once it ended.
    std::optional<double> minimisedShare() const {
        desktop_.run({"xdotool", "windowminimize", "--sync", std::to_string(window_)});
        std::this_thread::sleep_for(1s);
        return processorShare();
    }

    // Whether the keyboard drawing changes from one moment to the next.
    bool drawingMoves() const {
        const MainWindowLayout layout = keyboardTabLayout();
        const int top = areaTop + static_cast<int>(layout.keyboardFrame.y);
        const int rows = static_cast<int>(layout.keyboardFrame.height);
        const auto first = windowRows(desktop_.display(), window_, top, rows);
        std::this_thread::sleep_for(300ms);
        return !first.empty() && windowRows(desktop_.display(), window_, top, rows) != first;
    }

    static MainWindowLayout keyboardTabLayout() {
        return MainWindowLayout({windowWidth, windowHeight - areaTop}, KeyboardLayout::r38());
    }

    std::string log() const { return application_.log(); }

private:
    bool writeOnboardedConfiguration() {
        RandomUuidGenerator ids;
        Configuration configuration = Configuration::factory(ids);
        configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
        configuration.hasCompletedOnboarding = true;
        ConfigurationStore store(application_.supportFolder(), std::make_shared<LocalFileSystem>(),
                                 std::make_shared<SystemClock>(), std::make_shared<RandomUuidGenerator>());
        return store.save(configuration).has_value();
    }

    XvfbDesktop desktop_{1280, 900};
    test::PrivateBus bus_;
    testing::SandboxedApplication application_;
    std::uint32_t window_ = 0;
};

// The animated effects the lights page offers.
constexpr int animatedEffects[] = {2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 15, 16, 17};

// Where the window of that size shows what the benchmark points at, in the window: the lights half
// of the keyboard page's switch, the effects' section of the lights panel, and each effect's card.
// Read from the same window built offscreen in English, as the application runs here.
struct LightsPageSpots {
    QPoint lightsHalf;
    QPoint effectsSection;
    std::map<int, QPoint> effectCards;
};

LightsPageSpots lightsPageSpots() {
    offscreenTheme();
    const L10n::LanguageScope english(AppLanguage::english, {});
    OffscreenStore offscreen({1, LightEffectSettings(9, 2, 0)});
    AppStore& store = offscreen.store();
    const MainWindowLayout layout = MeasuredWindow::keyboardTabLayout();
    LightsPageSpots spots;
    spots.lightsHalf =
        QPoint(windowWidth / 2 + 49,
               areaTop + static_cast<int>(layout.switchFrame.y + layout.switchFrame.height / 2));
    store.keyboardView.set(KeyboardView::lights);
    const std::unique_ptr<MainWindowView> window = offscreenMainWindow(store);
    // The measured window's own size: the page's parts lie lower in a taller window.
    window->resize(windowWidth, windowHeight);
    window->show();
    settle(offscreen.mainLoop);
    const QString sectionName = qTranslated("Estilo de luzes");
    for (const SegmentedControl* sections : window->findChildren<SegmentedControl*>()) {
        if (sections->accessibleName() == sectionName) {
            // The first of its three options.
            const QRect area = sections->rect();
            spots.effectsSection = sections->mapTo(window.get(), QPoint(area.width() / 6, area.height() / 2));
        }
    }
    store.lightsSection.set(LightsSection::effects);
    settle(offscreen.mainLoop);
    for (const LightEffectCardButton* card : window->findChildren<LightEffectCardButton*>()) {
        spots.effectCards[card->card().effect.id] = card->mapTo(window.get(), card->rect().center());
    }
    return spots;
}

void windowProcessorShareLightsPreview(benchmark::State& state) {
    const LightsPageSpots spots = lightsPageSpots();
    for (const int effectID : animatedEffects) {
        if (!spots.effectCards.contains(effectID)) {
            state.SkipWithError(("no card of effect " + std::to_string(effectID)).c_str());
            return;
        }
    }
    for (auto _ : state) {
        MeasuredWindow window("kestrune-lights");
        if (const auto failed = window.start(true)) {
            state.SkipWithError(failed->c_str());
            return;
        }
        const auto idle = window.processorShare();
        if (!idle) {
            state.SkipWithError(("the application ended:\n" + window.log()).c_str());
            return;
        }
        state.counters["keyboard_page_idle_%"] = *idle * 100;
        window.click(spots.lightsHalf);
        std::this_thread::sleep_for(1s);
        window.click(spots.effectsSection);
        std::this_thread::sleep_for(1s);
        double highest = 0;
        for (const int effectID : animatedEffects) {
            window.movePointer(spots.effectCards.at(effectID));
            std::this_thread::sleep_for(1s);
            if (!window.drawingMoves()) {
                state.SkipWithError(
                    ("the drawing does not preview effect " + std::to_string(effectID)).c_str());
                return;
            }
            const auto share = window.processorShare();
            if (!share) {
                state.SkipWithError(("the application ended:\n" + window.log()).c_str());
                return;
            }
            state.counters["effect_" + std::to_string(effectID) + "_%"] = *share * 100;
            highest = std::max(highest, *share);
        }
        state.counters["highest_%"] = highest * 100;
        // The last effect written to the keyboard runs on while the window is minimised.
        window.click(spots.effectCards.at(6));
        std::this_thread::sleep_for(2s);
        const auto hidden = window.minimisedShare();
        if (!hidden) {
            state.SkipWithError(("the application ended:\n" + window.log()).c_str());
            return;
        }
        state.counters["minimised_%"] = *hidden * 100;
    }
}
BENCHMARK(windowProcessorShareLightsPreview)
    ->Name("windowProcessorShare/lightsPreview")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void windowProcessorShareOnboarding(benchmark::State& state) {
    for (auto _ : state) {
        MeasuredWindow window("kestrune-onboarding");
        if (const auto failed = window.start(false)) {
            state.SkipWithError(failed->c_str());
            return;
        }
        const auto share = window.processorShare();
        if (!share) {
            state.SkipWithError(("the application ended:\n" + window.log()).c_str());
            return;
        }
        state.counters["onboarding_idle_%"] = *share * 100;
        const auto hidden = window.minimisedShare();
        if (!hidden) {
            state.SkipWithError(("the application ended:\n" + window.log()).c_str());
            return;
        }
        state.counters["onboarding_minimised_%"] = *hidden * 100;
    }
}
BENCHMARK(windowProcessorShareOnboarding)
    ->Name("windowProcessorShare/onboarding")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace kestrune
