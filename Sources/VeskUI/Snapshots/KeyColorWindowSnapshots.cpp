/*
 * Draws a chosen state of the per-app colour follower in the main window or the menu. Both
 * builders get their preview store from store(), which brings the app to the front, loads the
 * lights, stops the follower and seeds the state. Next they run the caller's steps, and then they
 * create the view. The store is returned with the view, which is built on it.
 */
#include "VeskUI/Snapshots/KeyColorWindowSnapshots.hpp"

#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Lights/Views/SimulationClockBinding.hpp"
#include "VeskUI/MenuBar/Views/MenuBarContentView.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Window/MainWindowAreas.hpp"
#include "VeskUI/Window/MainWindowView.hpp"

namespace kestrune {

namespace {

// The moment at which these windows freeze the simulated lights, as the other lights screens do.
constexpr double keyColorWindowMoment = 1.6;

// Two kinds carry a sentence, which is exchanged for the one lightingSentence() gives; other
// states pass through unchanged. It runs while the screen is built, not when the list of screens
// is made.
KeyColorFollowState inDrawnLanguage(const KeyColorFollowState& state) {
    switch (state.kind()) {
    case KeyColorFollowState::Kind::limited:
        return KeyColorFollowState::limited(SecondaryFixtures::lightingSentence(state.message()));
    case KeyColorFollowState::Kind::failed:
        return KeyColorFollowState::failed(SecondaryFixtures::lightingSentence(state.message()));
    default:
        return state;
    }
}

} // namespace

// The seed comes last, after the changes that could set the follower going. The callers' steps run
// later still, with the follower already stopped.
std::shared_ptr<PreviewAppStore> KeyColorWindowSnapshots::store(SnapshotContext& context,
                                                                const ConfigurationMaking& configuration,
                                                                const KeyColorFollowState& state) {
    auto preview = std::make_shared<PreviewAppStore>(
        PreviewAppStore::make(configuration(context.ids), context.mainLoop, context.ids));
    AppStore& store = *preview->store;
    store.frontmostApp.set(SampleApps::inkscape());
    store.lights().load();
    // The screen shows the state it names: the follower's own work (the front app just changed, the
    // light picked next) would otherwise replace it before the screen is drawn.
    store.runtime().keyFollower().stop();
    store.runtime().keyFollower().seed(inDrawnLanguage(state));
    return preview;
}

SnapshotScreen::Builder KeyColorWindowSnapshots::window(ConfigurationMaking configuration,
                                                        KeyColorFollowState state, Steps steps) {
    // Captures by value, since the builder outlives this call and may run more than once.
    return [=](SnapshotContext& context) -> SnapshotView {
        auto preview = store(context, configuration, state);
        AppStore& store = *preview->store;
        // Steps may be empty, and an empty function must not be called.
        if (steps) {
            steps(store);
        }
        // Set after the steps, so the window opens on the keyboard's lights whatever a step has
        // selected.
        store.mainArea.set(MainArea::keyboard);
        store.keyboardView.set(KeyboardView::lights);
        auto window = std::make_unique<MainWindowView>(
            store, context.theme, [](std::string, auto answer) { answer(true); }, MainWindowAreas::shipped());
        // Needs the finished window, because it freezes the clocks of the views inside it.
        SimulationClockBinding::freezeInside(*window, keyColorWindowMoment);
        return {preview, std::move(window)};
    };
}

SnapshotScreen::Builder KeyColorWindowSnapshots::menu(ConfigurationMaking configuration,
                                                      KeyColorFollowState state, Steps steps) {
    return [=](SnapshotContext& context) -> SnapshotView {
        auto preview = store(context, configuration, state);
        if (steps) {
            steps(*preview->store);
        }
        // The view refers to the menu bar model held by the preview store, so the two are handed
        // back together.
        return {preview, std::make_unique<MenuBarContentView>(*preview->menuBar)};
    };
}

} // namespace kestrune
