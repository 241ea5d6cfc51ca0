#include "VeskUI/Device/Views/DeviceDetectionListener.hpp"

#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace kestrune {

namespace {

bool isApplicationActive() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace

DeviceDetectionListener::DeviceDetectionListener(QWidget* step, AppStore& store)
    : QObject(step)
    , step_(step)
    , store_(store) {
    step_->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        DeviceDetectionConditions next = conditions_;
        next.isAppActive = state == Qt::ApplicationActive;
        change(next);
    });
    if (step_->isVisible()) {
        QEvent shown(QEvent::Show);
        eventFilter(step_, &shown);
    }
}

bool DeviceDetectionListener::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == step_) {
        if (type == QEvent::Show) {
            watchWindow();
            DeviceDetectionConditions next = conditions_;
            next.isStepOnScreen = true;
            next.isAppActive = isApplicationActive();
            next.isWindowShowing = isWindowShowing();
            // Said once on coming on screen, whatever it was before.
            conditions_ = next;
            tellServices(next.isDetectionWanted());
        } else if (type == QEvent::Hide) {
            conditions_.isStepOnScreen = false;
            tellServices(false);
        } else if (type == QEvent::ParentChange) {
            watchWindow();
        }
    } else if (watched == window_ || watched == handle_) {
        DeviceDetectionConditions next = conditions_;
        next.isWindowShowing = type != QEvent::Close && isWindowShowing();
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange ||
            type == QEvent::Expose || type == QEvent::Close) {
            change(next);
        }
    }
    return QObject::eventFilter(watched, event);
}

void DeviceDetectionListener::watchWindow() {
    QWidget* window = step_->window();
    QWindow* handle = window->windowHandle();
    if (window == window_ && handle == handle_) {
        return;
    }
    for (QObject* old : {static_cast<QObject*>(window_.data()), static_cast<QObject*>(handle_.data())}) {
        if (old != nullptr) {
            old->removeEventFilter(this);
        }
    }
    window_ = window;
    handle_ = handle;
    window_->installEventFilter(this);
    if (handle_ != nullptr) {
        handle_->installEventFilter(this);
    }
}

bool DeviceDetectionListener::isWindowShowing() const {
    return window_ != nullptr && window_->isVisible() && !window_->isMinimized() && handle_ != nullptr &&
           handle_->isExposed();
}

void DeviceDetectionListener::change(DeviceDetectionConditions next) {
    const bool wasWanted = conditions_.isDetectionWanted();
    conditions_ = next;
    if (next.isDetectionWanted() != wasWanted) {
        tellServices(next.isDetectionWanted());
    }
}

void DeviceDetectionListener::tellServices(bool wanted) {
    store_.services().setDeviceDetectionActive(wanted);
    if (!wanted) {
        store_.forgetActiveDevice();
    }
}

} // namespace kestrune
