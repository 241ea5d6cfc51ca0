/*
 * Takes panels through one cycle: place, order front at alpha zero, fade in, fade out, order out.
 * The knob and battery controllers hand a new view to their own presenter, whose single timer
 * handle carries first the hide and then the removal, so another showing cancels whichever is
 * pending. The dictation controller runs the same cycle without a time limit and waits for hide().
 * Panels are made at the first showing and reused.
 */
#include "Kestrune/Floating/HeadsUpControllers.hpp"

#include "Kestrune/Floating/FloatingPlacement.hpp"
#include "Kestrune/Floating/HeadsUpPanel.hpp"
#include "VeskUI/Floating/Views/HeadsUpViews.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <vector>

namespace kestrune {

namespace {

Rect rectOf(const QRect& rect) {
    return {static_cast<double>(rect.x()), static_cast<double>(rect.y()), static_cast<double>(rect.width()),
            static_cast<double>(rect.height())};
}

} // namespace

std::optional<Rect> pointerWorkingArea() {
    std::vector<ScreenArea> areas;
    std::optional<std::size_t> primary;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen == QGuiApplication::primaryScreen()) {
            // Taken before the push, so the size is the index this screen is about to get: 1 for
            // the second in the list.
            primary = areas.size();
        }
        areas.push_back({rectOf(screen->geometry()), rectOf(screen->availableGeometry())});
    }
    const QPoint pointer = QCursor::pos();
    return FloatingPlacement::workingArea(areas, primary, pointer.x(), pointer.y());
}

FloatingHUDPresenter::FloatingHUDPresenter(Executor& mainLoop, WorkingAreaSource workingArea, Timing timing,
                                           HeadsUpSurfaceFactory surfaces)
    : mainLoop_(mainLoop)
    , workingArea_(std::move(workingArea))
    , timing_(timing)
    , surfaces_(std::move(surfaces)) {}

FloatingHUDPresenter::~FloatingHUDPresenter() {
    hideTask_.cancel();
}

void FloatingHUDPresenter::show(std::unique_ptr<QWidget> view) {
    if (!panel_) {
        panel_ = std::make_unique<HeadsUpPanel>(surfaces_);
    }
    // The content goes in first because fittingSize() reads its size hint, which the placement
    // needs.
    panel_->setContent(std::move(view));
    const QSize size = panel_->fittingSize();
    panel_->place(FloatingPlacement::headsUpFrame(workingArea_(), size.width(), size.height(),
                                                  timing_.verticalPosition, timing_.shadowMargin));
    if (!panel_->isOnScreen()) {
        // A new panel's alpha is 1, so without this it would flash at full strength before the
        // fade. A panel still fading out skips this and brightens from its present opacity.
        panel_->setAlpha(0);
        panel_->orderFront();
    }
    panel_->fadeTo(1, timing_.fadeDuration);
    scheduleHide();
}

void FloatingHUDPresenter::scheduleHide() {
    hideTask_.cancel();
    // The delay counts from show(), fade-in included: with 1100 ms visible and 180 ms fades, the
    // fade-out starts at 1100 ms and the removal follows at about 1280 ms.
    hideTask_ = mainLoop_.postAfter(timing_.visibleDuration, [this, alive = std::weak_ptr(lifetime_)] {
        // lifetime_ goes with the presenter, so the weak pointer is tested before any member is
        // reached through this.
        if (alive.expired() || !panel_) {
            return;
        }
        panel_->fadeTo(0, timing_.fadeDuration);
        scheduleRemoval();
    });
}

void FloatingHUDPresenter::scheduleRemoval() {
    hideTask_ = mainLoop_.postAfter(timing_.fadeDuration, [this, alive = std::weak_ptr(lifetime_)] {
        if (!alive.expired() && panel_) {
            panel_->orderOut();
        }
    });
}

KnobHUDController::KnobHUDController(Executor& mainLoop, WorkingAreaSource workingArea,
                                     HeadsUpSurfaceFactory surfaces)
    : presenter_(mainLoop, std::move(workingArea),
                 {.visibleDuration = std::chrono::milliseconds(1100), .verticalPosition = 0.14},
                 std::move(surfaces)) {}

void KnobHUDController::show(const KnobMode& mode) {
    presenter_.show(std::make_unique<KnobHUDView>(mode));
}

// On an area 1000 high, 0.3 puts the card's lower edge 300 above the bottom, against 140 for the
// knob's 0.14.
BatteryHUDController::BatteryHUDController(Executor& mainLoop, WorkingAreaSource workingArea,
                                           HeadsUpSurfaceFactory surfaces)
    : presenter_(mainLoop, std::move(workingArea),
                 {.visibleDuration = std::chrono::milliseconds(3000), .verticalPosition = 0.3},
                 std::move(surfaces)) {}

void BatteryHUDController::show(const BatteryReading& reading) {
    presenter_.show(std::make_unique<BatteryHUDView>(reading));
}

DictationHUDController::DictationHUDController(DictationHUDModel& model, Executor& mainLoop,
                                               WorkingAreaSource workingArea, HeadsUpSurfaceFactory surfaces)
    : model_(model)
    , mainLoop_(mainLoop)
    , workingArea_(std::move(workingArea))
    , surfaces_(std::move(surfaces)) {}

DictationHUDController::~DictationHUDController() {
    removalTask_.cancel();
}

void DictationHUDController::show() {
    // Stops a removal left by a recent hide(), which would otherwise take the panel down during
    // this showing.
    removalTask_.cancel();
    if (!panel_) {
        panel_ = std::make_unique<HeadsUpPanel>(surfaces_);
        panel_->setContent(std::make_unique<DictationHUDView>(model_));
    }
    panel_->place(FloatingPlacement::dictationFrame(workingArea_()));
    if (!panel_->isOnScreen()) {
        panel_->setAlpha(0);
        panel_->orderFront();
    }
    panel_->fadeTo(1, fadeDuration);
}

void DictationHUDController::hide() {
    if (!panel_ || !panel_->isOnScreen()) {
        return;
    }
    panel_->fadeTo(0, fadeDuration);
    // Ordering out at once would stop the fade, so removal waits for its duration. panel_ needs no
    // null test here: once made, it is kept until the controller goes.
    removalTask_ = mainLoop_.postAfter(fadeDuration, [this, alive = std::weak_ptr(lifetime_)] {
        if (!alive.expired()) {
            panel_->orderOut();
        }
    });
}

} // namespace kestrune
