/*
 * Feeds the keyboard drawing's clock from the stores. Any observed change runs one update, which
 * derives the plan afresh, collects the keys' own colours if the plan calls for them, and passes
 * both to the clock with the phase anchor. The clock then produces the frames for the handler
 * given at construction.
 */
#include "VeskUI/Lights/Views/KeyboardLightSource.hpp"

#include "VeskRules/KeyLights/LightStyleEditing.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/LightsStore.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"
#include "VeskUI/Services/AppServices.hpp"

namespace kestrune {

LightSimulationPlan KeyboardLightDrawing::plan(KeyLightsStore& keyLights) {
    const LightsStore& lights = keyLights.lights();
    return LightSimulationPlanner::plan(keyLights.lightSimulationSurface(), lights.snapshot().value(),
                                        lights.draft().value(), lights.hoveredEffectID().value());
}

PlacementColors KeyboardLightDrawing::perKeyColors(const KeyLightsStore& keyLights,
                                                   const KeyboardLayout& layout,
                                                   const LightSimulationPlan& plan) {
    if (plan.kind() != LightSimulationPlan::Kind::perKey) {
        return {};
    }
    const BoardColorMap shown =
        shownLightColors(keyLights.configuration().value(), keyLights.selectedProfileID().value());
    PlacementColors colors;
    // Held in a local because a non-standard layout's geometry is owned by this pointer alone and
    // must last through the loop.
    const auto geometry = SimulationGeometry::forLayout(layout);
    for (const auto& [placement, key] : geometry->lightKeys()) {
        // A key without a colour gets no entry, which the frame draws as a dark key.
        if (const auto color = shown.find(key); color != shown.end()) {
            colors.emplace(placement, color->second);
        }
    }
    return colors;
}

KeyboardLightSource::KeyboardLightSource(KeyLightsStore& keyLights, SimulationClock::FrameHandler onFrame)
    : keyLights_(keyLights)
    , clock_(keyLights.lights().mainLoop(), keyLights.lights().clock(),
             keyLights.services().motionPreference(), std::move(onFrame)) {
    // The new value is ignored: update() reads all the state again, so it doesn't matter which
    // source changed. A new input to the plan or colours needs its own subscription here.
    const auto changed = [this](const auto&) { update(); };
    LightsStore& lights = keyLights.lights();
    subscriptions_.push_back(keyLights.mainArea().observe(changed));
    subscriptions_.push_back(keyLights.keyboardView().observe(changed));
    subscriptions_.push_back(keyLights.lightsSection().observe(changed));
    subscriptions_.push_back(keyLights.configuration().observe(changed));
    subscriptions_.push_back(keyLights.selectedProfileID().observe(changed));
    subscriptions_.push_back(lights.snapshot().observe(changed));
    subscriptions_.push_back(lights.draft().observe(changed));
    subscriptions_.push_back(lights.hoveredEffectID().observe(changed));
    subscriptions_.push_back(lights.effectPhaseAnchor().observe(changed));
    // Gives the clock its first plan, once every source is being observed.
    update();
}

void KeyboardLightSource::update() {
    LightsStore& lights = keyLights_.lights();
    // The drawing that follows the keyboard needs to know what the keyboard shows.
    if (keyLights_.lightSimulationSurface() == LightSimulationSurface::followingKeyboard &&
        !lights.snapshot().value()) {
        // A snapshot that arrives later comes back through the snapshot subscription and updates
        // the plan then.
        lights.load();
    }
    const LightSimulationPlan plan = KeyboardLightDrawing::plan(keyLights_);
    // The colours are derived from the same plan that is played, so the two can't disagree. A
    // preview gets no anchor because it runs from its own start, not from the keyboard's last
    // write.
    clock_.play(plan, KeyboardLightDrawing::perKeyColors(keyLights_, KeyboardLayout::r38(), plan),
                plan.isPreview() ? std::nullopt : lights.effectPhaseAnchor().value());
}

} // namespace kestrune
