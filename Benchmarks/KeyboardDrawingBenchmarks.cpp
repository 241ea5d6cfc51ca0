// The keyboard drawing paints every key with its two blurred shadows, up to 24 times a second
// while a lighting effect moves on it. Target: one whole frame at a key unit of 60 points, on a
// display of twice the density, painted by the software renderer in well under the 42 ms of a
// frame, with nothing cached but the blurred shapes; every key glows in the light of a moving
// effect, so no colour repeats from frame to frame.

#include "Platform/UuidGenerator.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/Design/ThemeTones.hpp"
#include "VeskUI/Keyboard/Views/KeycapPainting.hpp"
#include "VeskUI/Keyboard/Views/KnobFace.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"
#include "VeskUI/Lights/Simulation/SimulationFrame.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace kestrune {
namespace {

// Text needs the application's fonts, offscreen.
void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "KestruneBenchmarks";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    (void)offscreen;
}

void keyboardDrawingFrame(benchmark::State& state) {
    ensureGuiApplication();
    constexpr double unit = 60;
    const KeyboardLayout& layout = KeyboardLayout::r38();
    const ResolvedTheme& theme = ResolvedTheme::fallback();
    const KeyboardTones tones = theme.keyboardTones(true, false);
    const KeyboardPalette palette(tones);
    SequenceUuidGenerator ids;
    const Configuration configuration = Configuration::factory(ids);
    const Profile& global = configuration.globalProfile();
    const ControlPresentations presentations(ProfileResolver::resolve(configuration, global.id), global, {},
                                             configuration.routines);
    const KeyboardMetrics metrics{unit, layout.width(), layout.height()};
    QImage canvas(static_cast<int>((layout.width() + 0.9) * unit * 2),
                  static_cast<int>((layout.height() + 1.1) * unit * 2), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    const auto rectOf = [&](const KeyPlacement& placement) {
        return QRectF((placement.frame.x + 0.45) * unit, (placement.frame.y + 0.45) * unit,
                      placement.frame.width * unit, placement.frame.height * unit)
            .adjusted(unit * 0.045, unit * 0.045, -unit * 0.045, -unit * 0.045);
    };
    // The wave in the hue wheel's colours.
    SimulationFrame frame{
        LightSimulationPlan::effect({6, 2, 7, 9, LightSimulationPlanner::noiseSeed}, false), 0, {}};
    std::vector<std::optional<SimulatedLight>> lights;
    for (auto _ : state) {
        frame.time += 1.0 / 24;
        frame.placementLights(lights);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        paintKeyboardCase(painter, metrics, palette);
        const std::vector<KeyPlacement>& placements = layout.placements();
        for (std::size_t index = 0; index < placements.size(); ++index) {
            const KeyPlacement& placement = placements[index];
            if (placement.spec.role.kind() == KeyRole::Kind::passive) {
                paintPassiveKeycap(painter, rectOf(placement), unit,
                                   passiveKeycapColors(tones, lights[index]), tones, placement.spec.legend,
                                   std::nullopt);
            }
        }
        for (std::size_t index = 0; index < placements.size(); ++index) {
            const KeyPlacement& placement = placements[index];
            const std::optional<KeyControl> control = placement.spec.role.control();
            if (!control) {
                continue;
            }
            const ConfigurableKeycapLook look = configurableKeycapLook(
                presentations.key(*control), {}, std::nullopt, lights[index], tones, theme);
            paintConfigurableKeycap(painter, rectOf(placement), unit, look,
                                    KeycapGlyph::Symbol{"speaker.wave.2"}, *control, 0);
        }
        if (const auto& knob = layout.knob()) {
            paintKnobFace(painter, rectOf(*knob), unit,
                          knobFaceLook(presentations.knob, 0, std::nullopt, tones, theme), palette);
        }
    }
}
BENCHMARK(keyboardDrawingFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrune
