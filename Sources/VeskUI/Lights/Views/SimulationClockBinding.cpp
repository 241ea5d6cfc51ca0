/*
 * Passes a widget's visibility and its window's active state on to a lighting clock. The
 * constructor listens for changes, then shows the clock itself if the drawing is already seen,
 * since no signal reports that. A frozen time travels as a dynamic property on a widget, read
 * again each time the drawing is shown.
 */
#include "VeskUI/Lights/Views/SimulationClockBinding.hpp"

#include "VeskUI/Design/Views/WidgetSight.hpp"
#include "VeskUI/Lights/Simulation/SimulationClock.hpp"

#include <QVariant>
#include <QWidget>

namespace kestrune {

namespace {

constexpr const char* simulationFixedTimeProperty = "kestrune.simulationFixedTime";

} // namespace

SimulationClockBinding::SimulationClockBinding(QWidget* drawing, SimulationClock& clock)
    : QObject(drawing)
    , drawing_(drawing)
    , clock_(clock)
    , sight_(new WidgetSight(drawing)) {
    connect(sight_, &WidgetSight::sightChanged, this, &SimulationClockBinding::followSight);
    connect(sight_, &WidgetSight::windowActiveChanged, this,
            [this](bool isActive) { clock_.setWindowActive(isActive); });
    if (sight_->isSeen()) {
        showDrawing();
    }
}

void SimulationClockBinding::freezeInside(QWidget& view, double time) {
    view.setProperty(simulationFixedTimeProperty, time);
}

void SimulationClockBinding::followSight() {
    if (sight_->isSeen()) {
        showDrawing();
    } else {
        clock_.hide();
    }
}

void SimulationClockBinding::showDrawing() {
    // The climb starts at the drawing itself and stops at the nearest widget with the property, so
    // an inner view's time wins over an outer one's.
    for (const QWidget* widget = drawing_; widget; widget = widget->parentWidget()) {
        if (const QVariant time = widget->property(simulationFixedTimeProperty); time.isValid()) {
            clock_.setFixedTime(time.toDouble());
            break;
        }
    }
    clock_.setWindowActive(sight_->isWindowActive());
    clock_.show();
}

} // namespace kestrune

#include "moc_SimulationClockBinding.cpp"
