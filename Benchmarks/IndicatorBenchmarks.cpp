// What a step of an animated indicator costs the main thread, painted by the raster engine in
// software (the offscreen platform), in processor time of the painting thread.
//
// - `detectionWavesStep`: a first start's onboarding on its keyboard choice at the main window's
//   smallest size (1040 × 800), where the radio waves beside "Press a key on the R38" step every
//   320 ms: one step as their timer makes it, the waves marked for repainting and what that marks
//   painted into the window's backing store. Beside the time, the widgets painted for a step and
//   their classes: the waves and those under their 16 × 16 square, which Qt paints beneath a
//   widget that does not fill its own background (the callout leaves its symbol, outside the
//   square, undrawn).

#include "OffscreenViews.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Device/Views/DeviceChoiceList.hpp"
#include "VeskUI/Onboarding/Views/OnboardingView.hpp"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <set>
#include <string>

namespace kestrune {
namespace {

// Counts the widgets painted while it lives, and names their classes.
class PaintCounter final : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    int count() const { return count_; }
    std::string classes() const {
        std::string named;
        for (const std::string& name : classes_) {
            named += (named.empty() ? "" : " ") + name;
        }
        return named;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count_;
            classes_.insert(watched->metaObject()->className());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
    std::set<std::string> classes_;
};

void detectionWavesStep(benchmark::State& state) {
    offscreenTheme();
    // The hint in place at once, and the waves stepped by the benchmark alone.
    Animations::setInstant(true);
    OffscreenStore offscreen({1, LightEffectSettings(9, 2, 0)});
    OnboardingView onboarding(offscreen.store().onboarding(), OnboardingStep::device());
    onboarding.resize(MainWindowView::minimumSize);
    onboarding.show();
    settle(offscreen.mainLoop);
    auto* waves = onboarding.findChild<DetectionWaves*>();
    if (waves == nullptr) {
        Animations::setInstant(false);
        state.SkipWithError("the device step shows no waves");
        return;
    }
    int steps = 0;
    PaintCounter painted;
    for (auto _ : state) {
        const double start = threadSeconds();
        waves->update();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        state.SetIterationTime(threadSeconds() - start);
        ++steps;
    }
    state.counters["widgets_painted_per_step"] = static_cast<double>(painted.count()) / steps;
    state.SetLabel(painted.classes());
    Animations::setInstant(false);
}
BENCHMARK(detectionWavesStep)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestrune
