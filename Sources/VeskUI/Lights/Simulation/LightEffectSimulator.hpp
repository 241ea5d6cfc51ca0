#pragma once

// The keyboard's built-in effects (ids 0 to 18) imitated on screen, one formula per effect: the
// light of one key at one moment, before the brightness gain. Pure arithmetic: no state between
// calls, nothing allocated, the same point, time and seed always give the same light.

#include "VeskUI/Lights/Simulation/SimulatedLight.hpp"
#include "VeskUI/Lights/Simulation/SimulationGeometry.hpp"

#include <cstdint>
#include <optional>

namespace kestrune {

struct EffectFrame {
    SimulatedKeyPoint point;
    double time = 0; // formula seconds: the frame's time times the speed's playback rate
    int colorID = 0; // 0 to 6 a palette colour, anything else the random colour
    std::uint64_t seed = 0;
};

namespace LightEffectSimulator {

SimulatedLight breathing(const EffectFrame& frame);
SimulatedLight flash(const EffectFrame& frame);
SimulatedLight raindrops(const EffectFrame& frame);
SimulatedLight wave(const EffectFrame& frame);
SimulatedLight ripples(const EffectFrame& frame);
SimulatedLight stars(const EffectFrame& frame);
SimulatedLight fadingShadow(const EffectFrame& frame);
SimulatedLight snake(const EffectFrame& frame);
SimulatedLight neonStream(const EffectFrame& frame);
SimulatedLight sineWave(const EffectFrame& frame);
SimulatedLight scan(const EffectFrame& frame);
SimulatedLight waterfall(const EffectFrame& frame);
SimulatedLight blossom(const EffectFrame& frame);
SimulatedLight storm(const EffectFrame& frame);

// The light of one key for an effect id; none outside 0 to 18.
std::optional<SimulatedLight> unscaledLight(int effectID, const EffectFrame& frame);

// The formula time an effect shows when the simulation stands still.
double stillMoment(int effectID);

} // namespace LightEffectSimulator

} // namespace kestrune
