#include "VeskUI/Lights/Views/SimulationClockBinding.hpp"

#include "VeskUI/Lights/Simulation/SimulationClock.hpp"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace kestrune {

namespace {

constexpr const char* simulationFixedTimeProperty = "kestrune.simulationFixedTime";

} // namespace

SimulationClockBinding::SimulationClockBinding(QWidget* drawing, SimulationClock& clock)
    : QObject(drawing)
    , drawing_(drawing)
    , clock_(clock) {
    drawing->installEventFilter(this);
    if (drawing->isVisible()) {
        showDrawing();
    }
}

void SimulationClockBinding::freezeInside(QWidget& view, double time) {
    view.setProperty(simulationFixedTimeProperty, time);
}

void SimulationClockBinding::showDrawing() {
    for (const QWidget* widget = drawing_; widget; widget = widget->parentWidget()) {
        if (const QVariant time = widget->property(simulationFixedTimeProperty); time.isValid()) {
            clock_.setFixedTime(time.toDouble());
            break;
        }
    }
    clock_.setWindowActive(drawing_->isActiveWindow());
    clock_.show();
}

bool SimulationClockBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == drawing_) {
        switch (event->type()) {
        case QEvent::Show:
            showDrawing();
            break;
        case QEvent::Hide:
            clock_.hide();
            break;
        // The window hears of its activation; the widgets inside it are sent the window's events.
        case QEvent::ActivationChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            clock_.setWindowActive(event->type() == QEvent::ActivationChange
                                       ? drawing_->isActiveWindow()
                                       : event->type() == QEvent::WindowActivate);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrune
