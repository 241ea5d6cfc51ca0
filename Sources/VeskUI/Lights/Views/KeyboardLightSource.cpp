#include "VeskUI/Lights/Views/KeyboardLightSource.hpp"

#include "VeskRules/KeyLights/LightStyleEditing.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

LightSimulationPlan KeyboardLightDrawing::plan(AppStore& store) {
    const LightsStore& lights = store.lights();
    return LightSimulationPlanner::plan(store.lightSimulationSurface(), lights.snapshot().value(),
                                        lights.draft().value(), lights.hoveredEffectID().value());
}

PlacementColors KeyboardLightDrawing::perKeyColors(const AppStore& store, const KeyboardLayout& layout,
                                                   const LightSimulationPlan& plan) {
    if (plan.kind() != LightSimulationPlan::Kind::perKey) {
        return {};
    }
    const BoardColorMap shown =
        shownLightColors(store.configuration.value(), store.selectedProfileID.value());
    PlacementColors colors;
    const auto geometry = SimulationGeometry::forLayout(layout);
    for (const auto& [placement, key] : geometry->lightKeys()) {
        if (const auto color = shown.find(key); color != shown.end()) {
            colors.emplace(placement, color->second);
        }
    }
    return colors;
}

KeyboardLightSource::KeyboardLightSource(AppStore& store, SimulationClock::FrameHandler onFrame)
    : store_(store)
    , clock_(store.mainLoop(), store.clock(), store.services().motionPreference(), std::move(onFrame)) {
    const auto changed = [this](const auto&) { update(); };
    LightsStore& lights = store.lights();
    subscriptions_.push_back(store.mainArea.observe(changed));
    subscriptions_.push_back(store.keyboardView.observe(changed));
    subscriptions_.push_back(store.lightsSection.observe(changed));
    subscriptions_.push_back(store.configuration.observe(changed));
    subscriptions_.push_back(store.selectedProfileID.observe(changed));
    subscriptions_.push_back(lights.snapshot().observe(changed));
    subscriptions_.push_back(lights.draft().observe(changed));
    subscriptions_.push_back(lights.hoveredEffectID().observe(changed));
    subscriptions_.push_back(lights.effectPhaseAnchor().observe(changed));
    update();
}

void KeyboardLightSource::update() {
    LightsStore& lights = store_.lights();
    // The drawing that follows the keyboard needs to know what the keyboard shows.
    if (store_.lightSimulationSurface() == LightSimulationSurface::followingKeyboard &&
        !lights.snapshot().value()) {
        lights.load();
    }
    const LightSimulationPlan plan = KeyboardLightDrawing::plan(store_);
    clock_.play(plan, KeyboardLightDrawing::perKeyColors(store_, KeyboardLayout::r38(), plan),
                plan.isPreview() ? std::nullopt : lights.effectPhaseAnchor().value());
}

} // namespace kestrune
