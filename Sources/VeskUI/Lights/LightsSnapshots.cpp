/*
 * Builds main-window screens in which the simulated lights stand still at a chosen moment. Both
 * screens() functions go through lightsWindow, which returns a builder that creates a store,
 * starts the lights read, lets a callback place the window, and freezes the clock once the window
 * exists. One group draws the keyboard in the colours of its own lights; the other steps through
 * the motion of a few effects.
 */
#include "VeskUI/Lights/LightsSnapshots.hpp"

#include "VeskUI/Lights/SimulationClockBinding.hpp"
#include "VeskUI/Main/MainWindowAreas.hpp"
#include "VeskUI/Main/MainWindowView.hpp"
#include "VeskUI/PreviewAppStore.hpp"
#include "VeskUI/PreviewServices.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kestrune {

namespace {

constexpr QSize lightsWindowSize{1120, 860};
constexpr QSize lightsMinimumWindowSize{1040, 800};
// The moment at which the lights screens freeze every effect.
constexpr double lightsScreenMoment = 1.6;

// The main window over a store of its own: the services report `lights`, which the lights store
// holds as read and as its draft; `setting` then places the window; every simulated light stands
// still at `moment`.
SnapshotScreen::Builder lightsWindow(Configuration (*configuration)(UuidGenerator&), LightsSnapshot lights,
                                     std::function<void(AppStore&)> setting, double moment) {
    // Everything is captured by value, since the builder runs after the arguments of this call are
    // gone. Each run makes its own services and store, so screens share no state.
    return [=](SnapshotContext& context) -> SnapshotView {
        auto services = std::make_shared<PreviewServices>(context.mainLoop);
        services->lights = lights;
        auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
            configuration(context.ids), context.mainLoop, context.ids, allGoodAppStatus(), services));
        AppStore& store = *preview->store;
        // Called before the setting callback, so that the callback works on a store whose read has
        // already been requested.
        store.lights().load();
        setting(store);
        auto window = std::make_unique<MainWindowView>(
            store, context.theme, [](std::string, auto answer) { answer(true); }, MainWindowAreas::shipped());
        SimulationClockBinding::freezeInside(*window, moment);
        return {preview, std::move(window)};
    };
}

// The sample configuration with the graphite look, unlit and without glow, drawn in the colours
// of the keyboard's own lights.
Configuration followingConfiguration(UuidGenerator& ids) {
    Configuration configuration = sampleConfiguration(ids);
    // Resets the whole appearance first and then turns on the one flag. In the other order the
    // reset would discard the flag.
    configuration.appearance = AppearanceSettings{};
    configuration.appearance.keyboardFollowsLights = true;
    return configuration;
}

SnapshotScreen::Builder followingScene(MainArea area, std::function<void(AppStore&)> tweak = {}) {
    return lightsWindow(
        followingConfiguration, sampleLightsSnapshot(),
        [area, tweak](AppStore& store) {
            // The tweak is empty by default and an empty std::function throws when called. It runs
            // before the area and view are set, so it cannot override those two.
            if (tweak) {
                tweak(store);
            }
            store.mainArea.set(area);
            store.keyboardView.set(KeyboardView::functions);
        },
        lightsScreenMoment);
}

// One effect with the moments at which it is drawn; each moment becomes a screen of its own.
struct SimulationMotion {
    std::string_view name;
    int effectID;
    int colorID;
    std::vector<double> moments; // seconds
};

const std::vector<SimulationMotion>& simulationMotions() {
    // Built once and returned by reference. The names become part of the screen names, so changing
    // one renames its screens.
    static const std::vector<SimulationMotion> motions{
        {"sombra-que-some", 9, 5, {0.5, 1.0, 1.5}},
        {"varredura", 14, 0, {0.0, 1.8, 3.6}},
        {"tempestade", 18, 6, {0.03, 0.12, 0.8}},
    };
    return motions;
}

SnapshotScreen motionScreen(const SimulationMotion& motion, double moment) {
    // Every motion runs at brightness 9 and speed 2, so the screens differ only by effect, colour
    // and moment. The clamp keeps the colour id within 0 to 7; the ids listed above pass
    // unchanged.
    const LightsSettings settings{motion.effectID, {9, 2, std::clamp(motion.colorID, 0, 7)}};
    // Rounded before the cast because a product such as 0.03 * 1000 may fall just below a whole
    // number, and truncating it would name the screen 29ms instead of 30ms.
    const auto milliseconds = static_cast<long long>(std::round(moment * 1000));
    return {"main-luzes-movimento-" + std::string(motion.name) + "-" + std::to_string(milliseconds) + "ms",
            lightsWindowSize,
            lightsWindow(
                sampleConfiguration, sampleLightsSnapshot().applying(settings),
                [](AppStore& store) {
                    store.mainArea.set(MainArea::keyboard);
                    store.keyboardView.set(KeyboardView::lights);
                    store.lightsSection.set(LightsSection::effects);
                },
                moment)};
}

} // namespace

std::vector<SnapshotScreen> LightsSnapshots::screens() {
    return {
        {"main-teclado-igual-ao-teclado", lightsWindowSize, followingScene(MainArea::keyboard)},
        {"main-teclado-igual-ao-teclado-minimo", lightsMinimumWindowSize, followingScene(MainArea::keyboard)},
        {"main-ajustes-igual-ao-teclado", lightsWindowSize,
         followingScene(MainArea::settings,
                        [](AppStore& store) { store.settingsPage.set(SettingsPage::appearance); })},
    };
}

std::vector<SnapshotScreen> SimulationMotionSnapshots::screens() {
    std::vector<SnapshotScreen> screens;
    for (const SimulationMotion& motion : simulationMotions()) {
        // The screens come out grouped by motion, with moments in listed order: three motions with
        // three moments each give nine.
        for (const double moment : motion.moments) {
            screens.push_back(motionScreen(motion, moment));
        }
    }
    return screens;
}

} // namespace kestrune
