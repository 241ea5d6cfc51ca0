/*
 * Translates the drawing's Qt events into calls on its clock. The binding is a child of the
 * drawing and filters its events: showing and hiding switch the clock, and activation events tell
 * it whether the window is active.
 */
#include "VeskUI/Lights/SimulationClockBinding.hpp"

#include "VeskUI/Lights/Simulation/SimulationClock.hpp"

#include <QEvent>
#include <QWidget>

namespace kestrune {

SimulationClockBinding::SimulationClockBinding(QWidget* drawing, SimulationClock& clock)
    : QObject(drawing)
    , drawing_(drawing)
    , clock_(clock) {
    drawing->installEventFilter(this);
    // A drawing already on screen has had its show event, so the clock is told here. Activation
    // goes first, so that showing starts from the right state.
    if (drawing->isVisible()) {
        clock_.setWindowActive(drawing->isActiveWindow());
        clock_.show();
    }
}

bool SimulationClockBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == drawing_) {
        switch (event->type()) {
        case QEvent::Show:
            clock_.setWindowActive(drawing_->isActiveWindow());
            clock_.show();
            break;
        case QEvent::Hide:
            clock_.hide();
            break;
        // The window hears of its activation; the widgets inside it are sent the window's events.
        case QEvent::ActivationChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            // ActivationChange doesn't say which way it went, so the window is asked; the other
            // two carry the answer in their type.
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
