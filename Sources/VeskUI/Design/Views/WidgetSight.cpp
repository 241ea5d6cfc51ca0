/*
 * Combines the events of a widget, its window and the window's platform handle with the reports of
 * `WindowCoverage` into a few stored flags, and signals when one changes. `watchWindow` moves the
 * event filters to the current window and handle, and must run before `followSight` whenever
 * either may have changed. `followSight` then works out the state afresh and compares it with the
 * stored one, so repeated events emit nothing.
 */
#include "VeskUI/Design/Views/WidgetSight.hpp"

#include "VeskUI/Design/Views/WindowCoverage.hpp"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace kestrune {

WidgetSight::WidgetSight(QWidget* widget)
    : QObject(widget)
    , widget_(widget) {
    widget_->installEventFilter(this);
    connect(&WindowCoverage::shared(), &WindowCoverage::coverageChanged, this, [this](QWindow* window) {
        if (window == handle_) {
            followSight();
        }
    });
    // Sets `window_`, which `isWindowSeenNow` reads without a check. The flags are then stored
    // directly, as a starting state that emits no `sightChanged`.
    watchWindow();
    isShown_ = widget_->isVisible();
    isWindowSeen_ = isWindowSeenNow();
}

bool WidgetSight::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == widget_) {
        switch (type) {
        case QEvent::Show:
        case QEvent::ParentChange:
            watchWindow();
            followSight();
            break;
        case QEvent::Hide:
            followSight();
            break;
        // The window hears of its activation; the widgets inside it are sent the window's events.
        case QEvent::ActivationChange:
            followActivation(widget_->isActiveWindow());
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            followActivation(type == QEvent::WindowActivate);
            break;
        default:
            break;
        }
    }
    // Not an `else`: a top-level widget is its own window, and its events must pass through both
    // blocks.
    if (watched == window_) {
        if (type == QEvent::WinIdChange) {
            watchWindow();
            followSight();
        } else if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange) {
            followSight();
        }
    } else if (watched == handle_ && type == QEvent::Expose) {
        isExposed_ = handle_->isExposed();
        followSight();
    }
    return QObject::eventFilter(watched, event);
}

void WidgetSight::watchWindow() {
    QWidget* window = widget_->window();
    QWindow* handle = window->windowHandle();
    if (window == window_ && handle == handle_) {
        return;
    }
    if (window != window_) {
        // When the widget is its own window, one filter serves both roles; removing it here would
        // deafen the widget's block too.
        if (window_ != nullptr && window_ != widget_) {
            window_->removeEventFilter(this);
        }
        window_ = window;
        if (window_ != widget_) {
            window_->installEventFilter(this);
        }
    }
    if (handle_ != nullptr) {
        handle_->removeEventFilter(this);
    }
    handle_ = handle;
    // Without a visible handle there has been nothing to expose, so the window counts as exposed
    // until an expose event says otherwise.
    isExposed_ = handle_ == nullptr || !handle_->isVisible() || handle_->isExposed();
    if (handle_ != nullptr) {
        handle_->installEventFilter(this);
    }
    followActivation(widget_->isActiveWindow());
}

void WidgetSight::followSight() {
    // Once on screen, the window has the platform window whose coverage the X server tells.
    WindowCoverage::shared().follow(handle_);
    const bool isShown = widget_->isVisible();
    const bool isWindowSeen = isWindowSeenNow();
    if (isShown == isShown_ && isWindowSeen == isWindowSeen_) {
        return;
    }
    // Stored before the signal, so that a receiver asking `isSeen` gets the new state.
    isShown_ = isShown;
    isWindowSeen_ = isWindowSeen;
    emit sightChanged();
}

void WidgetSight::followActivation(bool isActive) {
    if (isActive != isWindowActive_) {
        isWindowActive_ = isActive;
        emit windowActiveChanged(isActive);
    }
}

bool WidgetSight::isWindowSeenNow() const {
    return window_->isVisible() && !window_->isMinimized() && isExposed_ &&
           !WindowCoverage::shared().isCovered(handle_);
}

} // namespace kestrune

#include "moc_WidgetSight.cpp"
