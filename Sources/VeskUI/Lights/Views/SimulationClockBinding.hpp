#pragma once

// Keeps a lighting clock in step with the widget that draws its frames: seen or not (on screen, in
// a window neither minimised, nor left unexposed, nor covered whole by others), and whether its
// window is the active one. A window in the background costs no frames but its still one; a window
// no one sees, none at all. Still renders freeze every clock inside a view at one frame time.

#include <QObject>

class QWidget;

namespace kestrune {

class SimulationClock;
class WidgetSight;

class SimulationClockBinding final : public QObject {
    Q_OBJECT

public:
    // Both outlive the binding; the drawing owns it.
    SimulationClockBinding(QWidget* drawing, SimulationClock& clock);

    // Every drawing inside `view` (the view included) that comes on screen after this draws one
    // still frame at `time`, in seconds of its effect's formula.
    static void freezeInside(QWidget& view, double time);

private:
    // Shows or hides the clock as the drawing is seen or not.
    void followSight();
    void showDrawing();

    QWidget* drawing_;
    SimulationClock& clock_;
    WidgetSight* sight_;
};

} // namespace kestrune
