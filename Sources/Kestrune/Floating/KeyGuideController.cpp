/*
 * Turns presses and releases of the trigger into showings of the guide: a press shows it or, when
 * it is up, puts it away, and the release decides by the time held whether it goes at once or
 * stays a while. hideTask_ holds either the timed hide or the removal after a fade, so show() and
 * hide() cancel it first. The panel is reused, its content made anew.
 */
#include "Kestrune/Floating/KeyGuideController.hpp"

#include "Kestrune/Floating/FloatingPlacement.hpp"
#include "Kestrune/Floating/HeadsUpPanel.hpp"

#include <QWidget>

namespace kestrune {

KeyGuideController::KeyGuideController(ContentFactory makeContent, Executor& mainLoop, const Clock& clock,
                                       WorkingAreaSource workingArea, HeadsUpSurfaceFactory surfaces)
    : makeContent_(std::move(makeContent))
    , mainLoop_(mainLoop)
    , clock_(clock)
    , workingArea_(std::move(workingArea))
    , surfaces_(std::move(surfaces)) {}

KeyGuideController::~KeyGuideController() {
    hideTask_.cancel();
}

void KeyGuideController::triggerPressed() {
    pressedAt_ = clock_.now();
    if (isShown()) {
        dismissedByThisPress_ = true;
        hide();
        return;
    }
    dismissedByThisPress_ = false;
    show();
}

void KeyGuideController::triggerReleased() {
    // The press already began the fade-out; after a short tap, hideAfter() would cancel the
    // pending removal and leave the faded panel up.
    if (dismissedByThisPress_) {
        pressedAt_.reset();
        return;
    }
    if (!pressedAt_) {
        return;
    }
    const auto held = clock_.now() - *pressedAt_;
    pressedAt_.reset();
    if (held >= holdThreshold) {
        hide();
    } else {
        // Pressed at 0 and released at 300 ms, under the 500 ms threshold, the guide starts fading
        // at about 4300 ms and is removed near 4500 ms.
        hideAfter(tapDuration);
    }
}

void KeyGuideController::hide() {
    hideTask_.cancel();
    if (!panel_ || !panel_->isOnScreen()) {
        return;
    }
    panel_->fadeTo(0, fadeDuration);
    hideTask_ = mainLoop_.postAfter(fadeDuration, [this, alive = std::weak_ptr(lifetime_)] {
        if (!alive.expired()) {
            panel_->orderOut();
        }
    });
}

// Shown: on screen and not fading out (a fade counts as done from its start).
bool KeyGuideController::isShown() const {
    return panel_ && panel_->isOnScreen() && panel_->alpha() > 0;
}

void KeyGuideController::show() {
    hideTask_.cancel();
    if (!panel_) {
        panel_ = std::make_unique<HeadsUpPanel>(surfaces_);
        panel_->setRefit([this] { place(); });
    }
    panel_->setContent(makeContent_());
    place();
    if (!panel_->isOnScreen()) {
        panel_->setAlpha(0);
        panel_->orderFront();
    }
    panel_->fadeTo(1, fadeDuration);
}

void KeyGuideController::place() {
    const QSize size = panel_->fittingSize();
    panel_->place(FloatingPlacement::keyGuideFrame(workingArea_(), size.width(), size.height()));
}

void KeyGuideController::hideAfter(std::chrono::nanoseconds delay) {
    hideTask_.cancel();
    hideTask_ = mainLoop_.postAfter(delay, [this, alive = std::weak_ptr(lifetime_)] {
        if (!alive.expired()) {
            hide();
        }
    });
}

} // namespace kestrune
