#pragma once

// What the keyboard drawing simulates at a moment: the keyboard's own effect, the effect being
// edited or under the pointer, the keys' own colours, or nothing; and whether that is a preview of
// something the keyboard does not show.

#include "VeskLighting/State/KeyboardLightsState.hpp"
#include "VeskLighting/State/LightsSettings.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlan.hpp"
#include "VeskUI/Services/WindowPlaces.hpp"

#include <cstdint>
#include <optional>

namespace kestrune::LightSimulationPlanner {

// Every effect plays with this seed: it only shapes the random patterns, which stay the same from
// one run to the next.
inline constexpr std::uint64_t noiseSeed = 0x5EC7'B0A2'D38A'11E5;

// Nothing without a connected keyboard's snapshot and a draft.
LightSimulationPlan plan(LightSimulationSurface surface, const std::optional<KeyboardLightsState>& snapshot,
                         const std::optional<LightsSettings>& draft, std::optional<int> hoveredEffectID);

} // namespace kestrune::LightSimulationPlanner

namespace kestrune::SimulationAnimationPolicy {

// Effects that never move on screen: off, steady, reactive and the keys' own colours.
bool isMotionless(int effectID);

} // namespace kestrune::SimulationAnimationPolicy
