/*
 * Turns the application's activity and the sight of one widget into a single wanted-or-not answer
 * for the services. Both signals start from a copy of the last conditions. change() reports only
 * when the combined answer flips, while a step that comes on or leaves the screen is reported
 * whatever the answer was before.
 */
#include "VeskUI/Device/Views/DeviceDetectionListener.hpp"

#include "VeskUI/Design/Views/WidgetSight.hpp"
#include "VeskUI/Device/DeviceStore.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QGuiApplication>
#include <QWidget>

namespace kestrune {

namespace {

bool isApplicationActive() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace

DeviceDetectionListener::DeviceDetectionListener(QWidget* step, DeviceStore& store)
    : QObject(step)
    , store_(store)
    , sight_(new WidgetSight(step)) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        DeviceDetectionConditions next = conditions_;
        next.isAppActive = state == Qt::ApplicationActive;
        change(next);
    });
    connect(sight_, &WidgetSight::sightChanged, this, &DeviceDetectionListener::followSight);
    followSight();
}

void DeviceDetectionListener::followSight() {
    DeviceDetectionConditions next = conditions_;
    next.isStepOnScreen = sight_->isShown();
    next.isWindowShowing = sight_->isWindowSeen();
    if (next.isStepOnScreen && !conditions_.isStepOnScreen) {
        // applicationStateChanged reports changes only, so a listener made while the application
        // is already active learns that here.
        next.isAppActive = isApplicationActive();
        // Said once on coming on screen, whatever it was before.
        conditions_ = next;
        tellServices(next.isDetectionWanted());
    } else if (!next.isStepOnScreen && conditions_.isStepOnScreen) {
        // Stored before telling, so that a slot on told() which reads conditions() finds the new
        // ones.
        conditions_ = next;
        // Sent even if detection was already unwanted, so told(false) can come twice in a row.
        tellServices(false);
    } else {
        change(next);
    }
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
    emit told(wanted);
}

} // namespace kestrune

#include "moc_DeviceDetectionListener.cpp"
