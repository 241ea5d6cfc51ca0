/*
 * Works out the light of a key placement for one frame. A lookup by id finds the board key under
 * the placement, while the bulk pass takes the keys by index; both end in the same private
 * function. That function picks by plan kind: nothing, the key's own colour, or the effect's
 * formula at the frame's time, scaled by brightness.
 */
#include "VeskUI/Lights/Simulation/SimulationFrame.hpp"

#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Lights/Simulation/LightEffectSimulator.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"

#include <algorithm>

namespace kestrune {

std::optional<SimulatedLight> SimulationFrame::light(std::string_view placementID) const {
    const PlacementLights& lights = geometry().lightKeys();
    const auto found = lights.find(placementID);
    if (found == lights.end()) {
        return std::nullopt;
    }
    return light(found->second, placementID);
}

void SimulationFrame::placementLights(std::vector<std::optional<SimulatedLight>>& lights) const {
    const std::vector<std::optional<LightKey>>& keys = geometry().placementLights();
    const std::vector<KeyPlacement>& placements = KeyboardLayout::r38().placements();
    // Allocates only when the size changes, so a vector kept between frames is reused.
    lights.resize(keys.size());
    for (std::size_t index = 0; index < keys.size(); ++index) {
        // Both lists come from the standard layout, so one index names the same placement in each.
        lights[index] = keys[index] ? light(*keys[index], placements[index].id) : std::nullopt;
    }
}

std::optional<SimulatedLight> SimulationFrame::light(LightKey key, std::string_view placementID) const {
    switch (plan.kind()) {
    case LightSimulationPlan::Kind::none:
        return std::nullopt;
    case LightSimulationPlan::Kind::perKey: {
        const auto color = perKeyColors.find(placementID);
        if (color == perKeyColors.end()) {
            // A key without a colour of its own is dark, not absent: none is kept for placements
            // that have no light.
            return SimulatedLight{};
        }
        // Channels go from 0–255 to 0–1, so 51 becomes 0.2.
        const SimulationColor shown{color->second.red / 255.0, color->second.green / 255.0,
                                    color->second.blue / 255.0};
        return SimulatedLight(shown, 1);
    }
    case LightSimulationPlan::Kind::effect:
        break;
    }
    const LightEffectParameters& effect = *plan.parameters();
    if (effect.effectID == LightEffectCatalog::perKeyID) {
        return SimulatedLight{};
    }
    // The point can be dereferenced because the geometry stores a point for each key it lists. A
    // time before the origin counts as 0.
    const EffectFrame frame{.point = *geometry().point(key),
                            .time = std::max(time, 0.0) * SimulationCalibration::playbackRate(effect.speed),
                            .colorID = effect.colorID,
                            .seed = effect.seed};
    const auto unscaled = LightEffectSimulator::unscaledLight(effect.effectID, frame);
    // An effect the simulator has no light for shows dark keys.
    return unscaled ? unscaled->scaled(SimulationCalibration::gain(effect.brightness)) : SimulatedLight{};
}

} // namespace kestrune
