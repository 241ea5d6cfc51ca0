#pragma once

// One frame of the lighting simulation: what is simulated, at what moment, and the keys' own
// colours; it gives the light of every key placement of the standard drawing.

#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlan.hpp"
#include "VeskUI/Lights/Simulation/SimulatedLight.hpp"
#include "VeskUI/Lights/Simulation/SimulationGeometry.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// Placement id to colour, for the keys' own colours.
using PlacementColors = std::map<std::string, KeyColor, std::less<>>;

struct SimulationFrame {
    LightSimulationPlan plan = LightSimulationPlan::none();
    double time = 0; // seconds since the clock's origin, or the still time
    PlacementColors perKeyColors;

    // The standard drawing's geometry, which every frame lights.
    static const SimulationGeometry& geometry() { return SimulationGeometry::r38(); }

    // None for a placement without a light (the knob) and for every placement under no plan; a
    // lit key that is dark now has the zero light.
    std::optional<SimulatedLight> light(std::string_view placementID) const;
    // Every placement's light at once into `lights`, by placement index of the standard layout: one
    // pass over the lit keys that a drawing indexes instead of looking ids up. A drawing keeps the
    // vector from frame to frame, so no frame allocates.
    void placementLights(std::vector<std::optional<SimulatedLight>>& lights) const;

    bool operator==(const SimulationFrame&) const = default;

private:
    std::optional<SimulatedLight> light(LightKey key, std::string_view placementID) const;
};

} // namespace kestrune
