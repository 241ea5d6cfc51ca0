// The keyboard drawing computes one frame of the lighting simulation for all 80 lit keys up to 24
// times a second while an effect moves on screen. Target: well under a millisecond per frame for
// every effect, so that the frames leave the main loop free.

#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"
#include "VeskUI/Lights/Simulation/SimulationFrame.hpp"

#include <benchmark/benchmark.h>

namespace kestrune {
namespace {

void simulationFrame(benchmark::State& state) {
    const int effectID = static_cast<int>(state.range(0));
    // The random colour takes the hue wheel, the longer path of every formula that has one.
    SimulationFrame frame{
        LightSimulationPlan::effect({effectID, 2, 7, 9, LightSimulationPlanner::noiseSeed}, false), 0, {}};
    for (auto _ : state) {
        frame.time += 1.0 / 24;
        benchmark::DoNotOptimize(frame.placementLights());
    }
}
BENCHMARK(simulationFrame)->DenseRange(0, 18)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestrune
