// The keyboard drawing as the application paints it, by the raster engine in software (the
// offscreen platform); timed in processor time of the painting thread.
//
// - `keyboardDrawingFrame`: a whole frame of the drawing on the keyboard page while it follows the
//   keyboard's wave in the hue wheel's colours, so that every key's light changes from frame to
//   frame: the clock moves on by 1/24 s and the whole drawing is painted, at a key unit of 60
//   points on a display of twice the density. Goal: at most 8 ms.
// - `lightsPreviewFrame`: the main window of its smallest size (1040 × 800) on the lights page,
//   previewing an animated effect (the pointer on its card), a frame at a time: the clock moves on
//   by 1/24 s, the drawing takes the frame and what it marked changed is painted into the window's
//   backing store. Over 240 frames (10 s of the preview): the median and the 99th percentile.
//   The frames come 1/24 s apart, as the preview's clock gives them: between two the processor
//   idles and its caches serve other work, and a frame costs some 2.5 times what it costs painted
//   straight after the one before. Goals: at most 4 ms median, 8 ms at the 99th percentile.
// - `keyboardPageFirstPaint`: a new stage of the keyboard page (the drawing and its halo) painted
//   whole at that window's key unit, the blurred shapes of the stages before it kept, as when the
//   page comes back; `keyboardPageResize`: the same at a key unit no stage had before, as the
//   stage that a resize makes once the size rests, for which every shape is blurred anew. Goal:
//   both within a frame of 1/24 s.

#include "OffscreenViews.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Keyboard/Views/KeyboardIllustration.hpp"
#include "VeskUI/Keyboard/Views/KeyboardStage.hpp"
#include "VeskUI/Lights/Simulation/SimulationClock.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Window/MainHeader.hpp"
#include "VeskUI/Window/MainWindowLayout.hpp"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace kestrune {
namespace {

double percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values[static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)))];
}

void keyboardDrawingFrame(benchmark::State& state) {
    offscreenTheme();
    // The wave in the hue wheel's colours.
    OffscreenStore offscreen({6, LightEffectSettings(9, 2, 7)});
    offscreen.store().configuration.modify(
        [](Configuration& configuration) { configuration.appearance.keyboardFollowsLights = true; });
    MainModel model(*offscreen.preview.services, everyFileIsThere);
    const KeyboardLayout& layout = KeyboardLayout::r38();
    KeyboardIllustration drawing(offscreen.store().profiles(), offscreen.store().keyLights(), model,
                                 KeyboardMetrics{60, layout.width(), layout.height()});
    drawing.show();
    drawing.activateWindow();
    settle(offscreen.mainLoop);
    QImage canvas(drawing.size() * 2, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    for (auto _ : state) {
        const double start = threadSeconds();
        offscreen.pass(SimulationClock::frameInterval);
        canvas.fill(Qt::black);
        drawing.render(&canvas);
        state.SetIterationTime(threadSeconds() - start);
    }
    if (!drawing.lightClock().isRunning()) {
        state.SkipWithError("the lights stood still");
    }
}
BENCHMARK(keyboardDrawingFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int previewFrames = 240;

void lightsPreviewFrame(benchmark::State& state) {
    const int effectID = static_cast<int>(state.range(0));
    // The fixed colour on the keyboard, under the effect previewed.
    OffscreenStore offscreen({1, LightEffectSettings(9, 2, 0)});
    AppStore& store = offscreen.store();
    store.keyboardView.set(KeyboardView::lights);
    store.lightsSection.set(LightsSection::effects);
    const std::unique_ptr<MainWindowView> window = offscreenMainWindow(store);
    window->show();
    window->activateWindow();
    settle(offscreen.mainLoop);
    store.lights().setHovered(effectID, true);
    settle(offscreen.mainLoop);
    std::vector<double> frames;
    auto nextFrame = std::chrono::steady_clock::now();
    for (auto _ : state) {
        nextFrame += SimulationClock::frameInterval;
        std::this_thread::sleep_until(nextFrame);
        offscreen.pass(SimulationClock::frameInterval);
        const double start = threadSeconds();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const double spent = threadSeconds() - start;
        state.SetIterationTime(spent);
        frames.push_back(spent * 1e3);
    }
    const auto* drawing = window->findChild<KeyboardIllustration*>();
    if (drawing == nullptr || !drawing->lightClock().isRunning()) {
        state.SkipWithError("the preview stood still");
        return;
    }
    state.SetLabel(LightEffectCatalog::effect(effectID)->name);
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
}
// The animated effects the grid offers.
BENCHMARK(lightsPreviewFrame)
    ->ArgName("effect")
    ->Args({2})
    ->Args({3})
    ->Args({4})
    ->Args({5})
    ->Args({6})
    ->Args({7})
    ->Args({8})
    ->Args({10})
    ->Args({11})
    ->Args({13})
    ->Args({15})
    ->Args({16})
    ->Args({17})
    ->Iterations(previewFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void keyboardPage(benchmark::State& state, bool isResize) {
    offscreenTheme();
    OffscreenStore offscreen({1, LightEffectSettings(9, 2, 0)});
    MainModel model(*offscreen.preview.services, everyFileIsThere);
    const QSize window = MainWindowView::minimumSize;
    const KeyboardLayout& layout = KeyboardLayout::r38();
    const double unit = MainWindowLayout({static_cast<double>(window.width()),
                                          static_cast<double>(window.height() - MainHeader::height - 1)},
                                         layout)
                            .metrics.unit;
    int count = 0;
    for (auto _ : state) {
        // A hundredth of a point smaller each time: a size no shape was made for.
        const double drawn = isResize ? unit - 0.01 * ++count : unit;
        const double start = threadSeconds();
        KeyboardStage stage(offscreen.store().profiles(), offscreen.store().keyLights(), model,
                            KeyboardMetrics{drawn, layout.width(), layout.height()});
        stage.resize(stage.sizeHint().expandedTo(QSize(window.width(), 0)));
        QImage image(stage.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        stage.render(&image);
        state.SetIterationTime(threadSeconds() - start);
    }
    state.counters["unit"] = unit;
}

void keyboardPageFirstPaint(benchmark::State& state) {
    keyboardPage(state, false);
}
BENCHMARK(keyboardPageFirstPaint)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

void keyboardPageResize(benchmark::State& state) {
    keyboardPage(state, true);
}
BENCHMARK(keyboardPageResize)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrune
