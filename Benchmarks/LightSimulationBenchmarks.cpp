// The keyboard drawing computes one frame of the lighting simulation for all 80 lit keys up to 24
// times a second while an effect moves on screen, and paints a glow in each key's light. Targets,
// per frame and effect: the lights well under a millisecond; lights and glows painted by the
// software renderer under 10 ms, so that 24 frames leave most of every second to the main loop.

#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"
#include "VeskUI/Lights/Simulation/SimulationFrame.hpp"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace kestrune {
namespace {

// The random colour takes the hue wheel, the longer path of every formula that has one.
SimulationFrame movingFrame(int effectID) {
    return {
        LightSimulationPlan::effect({effectID, 2, 7, 9, LightSimulationPlanner::noiseSeed}, false), 0, {}};
}

void simulationFrame(benchmark::State& state) {
    SimulationFrame frame = movingFrame(static_cast<int>(state.range(0)));
    std::vector<std::optional<SimulatedLight>> lights;
    for (auto _ : state) {
        frame.time += 1.0 / 24;
        frame.placementLights(lights);
        benchmark::DoNotOptimize(lights.data());
    }
}
BENCHMARK(simulationFrame)->DenseRange(0, 18)->Unit(benchmark::kMicrosecond);

void simulationFramePainted(benchmark::State& state) {
    SimulationFrame frame = movingFrame(static_cast<int>(state.range(0)));
    // The drawing at a key unit of 44 points, on a display of twice the density.
    constexpr double unit = 44;
    const std::vector<KeyPlacement>& placements = KeyboardLayout::r38().placements();
    QImage canvas(static_cast<int>(17 * unit * 2), static_cast<int>(7.3 * unit * 2),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    std::vector<std::optional<SimulatedLight>> lights;
    for (auto _ : state) {
        frame.time += 1.0 / 24;
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        frame.placementLights(lights);
        for (std::size_t index = 0; index < placements.size(); ++index) {
            if (!lights[index]) {
                continue;
            }
            const auto color = lights[index]->keyColor();
            if (!color) {
                continue;
            }
            const UnitRect& key = placements[index].frame;
            const QRectF shape((key.x + 0.45) * unit, (key.y + 0.45) * unit, key.width * unit,
                               key.height * unit);
            drawGlow(
                painter, shape.adjusted(2, 2, -2, -2), 0.14 * unit, 0.25 * unit,
                QColor(color->red, color->green, color->blue, static_cast<int>(lights[index]->alpha * 255)));
        }
    }
}
BENCHMARK(simulationFramePainted)->DenseRange(0, 18)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrune
