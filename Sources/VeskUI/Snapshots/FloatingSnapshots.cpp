/*
 * Builds the screens of the floating displays: the knob and battery displays, the key guide and
 * the dictation panel. Small factories turn a few values into builders, which make the widget only
 * when run and centre it on a FloatingStage that then owns it. The key guide and the dictation
 * panel draw from an object outside the widget, so their builders return it as the view's shared
 * owner. The knob and battery displays are made from a plain value and return a null owner.
 */
#include "VeskUI/Snapshots/FloatingSnapshots.hpp"

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"
#include "VeskUI/Floating/DictationHUDModel.hpp"
#include "VeskUI/Floating/Views/HeadsUpViews.hpp"
#include "VeskUI/Floating/Views/KeyGuideView.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>
#include <string>

namespace kestrune {

namespace {

// A display in the middle of its screen, on nothing or on the busy backdrop: a gradient through
// the system's orange, pink, purple and blue from the top-left corner to the bottom-right one,
// which shows what the glass lets through.
class FloatingStage final : public QWidget {
public:
    FloatingStage(std::unique_ptr<QWidget> display, bool isBusy)
        : isBusy_(isBusy) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        display->setParent(this);
        // Ownership passes to the stage: setParent makes it the Qt parent, and release gives up
        // the pointer's claim. Without release the display would be deleted as soon as the
        // constructor's argument goes away.
        column->addWidget(display.release(), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Without the backdrop the stage paints nothing of its own, and only the display is drawn.
        if (!isBusy_) {
            return;
        }
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        const QColor stops[] = {QColor(0xFF, 0x95, 0x00), QColor(0xFF, 0x2D, 0x55), QColor(0xAF, 0x52, 0xDE),
                                QColor(0x00, 0x7A, 0xFF)};
        for (int stop = 0; stop < 4; ++stop) {
            // The divisor is a double on purpose of the result: the stops fall at 0, 0.33, 0.67
            // and 1. Whole-number division would give 0, 0, 0 and 1, and the first three colours
            // would replace each other.
            gradient.setColorAt(stop / 3.0, stops[stop]);
        }
        QPainter(this).fillRect(rect(), gradient);
    }

private:
    bool isBusy_;
};

SnapshotScreen::Builder knobDisplay(KnobFunctionKind kind, bool isBusy) {
    return [=](SnapshotContext& context) -> SnapshotView {
        // The identifier is drawn when the screen is built, so the order in which screens are
        // built decides which one the mode gets.
        const KnobMode mode{.id = context.ids.next(), .function = KnobFunction::of(kind)};
        return {nullptr, std::make_unique<FloatingStage>(std::make_unique<KnobHUDView>(mode), isBusy)};
    };
}

SnapshotScreen::Builder batteryDisplay(std::int64_t percent) {
    return [=](SnapshotContext&) -> SnapshotView {
        // A fixed reading that is not charging; its time keeps the default value, so nothing here
        // depends on the clock.
        const BatteryReading reading{.percent = percent, .isCharging = false, .readAt = {}};
        return {nullptr, std::make_unique<FloatingStage>(std::make_unique<BatteryHUDView>(reading), false)};
    };
}

// `making` chooses the configuration behind the guide, such as the sample or the factory one. It
// is called inside the builder, so each run gets a fresh store.
SnapshotScreen::Builder keyGuide(PreviewAppStore (*making)(SnapshotContext&, AppStatus),
                                 AppReference frontmost, bool isBusy) {
    return [=](SnapshotContext& context) -> SnapshotView {
        auto preview = std::make_shared<PreviewAppStore>(making(context, allGoodAppStatus()));
        // Set before the view and its live state are made, so that the guide starts out with this
        // app in front.
        preview->store->frontmostApp.set(frontmost);
        return {preview,
                std::make_unique<FloatingStage>(
                    std::make_unique<KeyGuideView>(KeyGuideLiveState(*preview->runtime), *preview->services),
                    isBusy)};
    };
}

// One state of the dictation panel and the height of its screen; the width is the panel's own and
// the same for each row.
struct DictationRow {
    std::string name;
    DictationState state;
    int height;
};

SnapshotScreen dictationScreen(DictationRow row) {
    // Copies the state alone into the builder, which runs after `row` is gone.
    return {row.name, QSize(static_cast<int>(DictationHUDView::panelWidth), row.height),
            [state = row.state](SnapshotContext&) -> SnapshotView {
                // The view is given a reference to the model, so the model is shared with the
                // returned view and not left as a local.
                auto model = std::make_shared<DictationHUDModel>(state);
                return {model,
                        std::make_unique<FloatingStage>(std::make_unique<DictationHUDView>(*model), false)};
            }};
}

// The defaults describe a quiet panel: `dictating(Phase::finalizing())` is hold mode, no words,
// level 0 and no time limit hit.
DictationState dictating(DictationPhase phase, DictationMode mode = DictationMode::hold,
                         std::string words = {}, double level = 0, bool hitTimeLimit = false) {
    return {.phase = phase,
            .mode = mode,
            .partialText = std::move(words),
            .level = level,
            .hitTimeLimit = hitTimeLimit};
}

// A failure is a phase like the others, so it takes the same defaults for mode, words and level.
DictationState failing(DictationFailure failure) {
    return dictating(DictationPhase::failed(failure));
}

} // namespace

std::vector<SnapshotScreen> FloatingSnapshots::headsUpScreens() {
    return {
        {"hud-scroll", QSize(320, 180), knobDisplay(KnobFunctionKind::scrollVertical, false)},
        {"hud-volume", QSize(320, 180), knobDisplay(KnobFunctionKind::volume, true)},
        {"hud-battery-low", QSize(340, 200), batteryDisplay(15)},
        {"hud-battery-empty", QSize(340, 200), batteryDisplay(5)},
    };
}

std::vector<SnapshotScreen> FloatingSnapshots::keyGuideScreens() {
    // Shared by the three guides; the first two differ only in the backdrop, so they can be
    // compared side by side.
    const QSize size(1140, 400);
    return {
        {"keyguide-inkscape", size, keyGuide(SecondaryFixtures::sample, SampleApps::inkscape(), false)},
        {"keyguide-busy-backdrop", size, keyGuide(SecondaryFixtures::sample, SampleApps::inkscape(), true)},
        {"keyguide-nothing-configured", size,
         keyGuide(SecondaryFixtures::factory, SampleApps::firefox(), false)},
    };
}

std::vector<SnapshotScreen> DictationSnapshots::screens() {
    using Phase = DictationPhase;
    const DictationRow rows[] = {
        {"dictation-hud-listening",
         dictating(Phase::listening(), DictationMode::hold,
                   "então eu queria combinar com vocês a reunião de segunda feira às dez horas", 0.7),
         250},
        {"dictation-hud-listening-empty", dictating(Phase::listening(), DictationMode::hold, {}, 0.05), 210},
        {"dictation-hud-listening-toggle",
         dictating(Phase::listening(), DictationMode::toggle, "bom dia pessoal", 0.35), 210},
        {"dictation-hud-finalizing", dictating(Phase::finalizing()), 210},
        {"dictation-hud-time-limit", dictating(Phase::finalizing(), DictationMode::toggle, {}, 0, true), 210},
        {"dictation-hud-inserting", dictating(Phase::inserting()), 210},
        {"dictation-hud-permission-explain", dictating(Phase::requestingPermission()), 250},
        {"dictation-hud-error-permission",
         failing(DictationFailure::permissionDenied(DictationPermission::microphone)), 250},
        {"dictation-hud-error-language",
         failing(DictationFailure::languageNeedsDownload(DictationLanguage::portuguese)), 290},
        {"dictation-hud-error-nothing-heard", failing(DictationFailure::noSpeechHeard()), 210},
        {"dictation-hud-notice-ready", failing(DictationFailure::permissionsGranted()), 210},
    };
    std::vector<SnapshotScreen> screens;
    for (const DictationRow& row : rows) {
        // The row is copied into the call, so no screen refers to the local array once this
        // function returns.
        screens.push_back(dictationScreen(row));
    }
    return screens;
}

} // namespace kestrune
