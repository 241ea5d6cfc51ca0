// The keyboard drawing paints every key with its two blurred shadows, up to 24 times a second
// while a lighting effect moves on it. Target: one whole frame at a key unit of 60 points, on a
// display of twice the density, painted by the software renderer in well under the 42 ms of a
// frame, with nothing cached but the blurred shadows.

#include "Platform/UuidGenerator.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/Design/ThemeTones.hpp"
#include "VeskUI/Keyboard/KeycapPainting.hpp"
#include "VeskUI/Keyboard/KnobFace.hpp"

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
    for (auto _ : state) {
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        paintKeyboardCase(painter, metrics, palette);
        for (const KeyPlacement& placement : layout.passiveKeys()) {
            paintPassiveKeycap(painter, rectOf(placement), unit, tones, placement.spec.legend, std::nullopt,
                               SimulatedLight{0.3, 0.1, 0.5, 0.6});
        }
        for (const ConfigurableKey& key : layout.configurableKeys()) {
            const KeyPresentation& presentation = presentations.key(key.control);
            const ConfigurableKeycapLook look = configurableKeycapLook(
                presentation, {}, std::nullopt, SimulatedLight{0.3, 0.1, 0.5, 0.6}, tones, theme);
            paintConfigurableKeycap(painter, rectOf(key.placement), unit, look,
                                    KeycapGlyph::Symbol{"speaker.wave.2"}, key.control, false);
        }
        if (const auto& knob = layout.knob()) {
            paintKnobFace(painter, rectOf(*knob), unit,
                          knobFaceLook(presentations.knob, false, std::nullopt, tones, theme), palette);
        }
    }
}
BENCHMARK(keyboardDrawingFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrune
