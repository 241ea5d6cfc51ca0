#pragma once

// Keeps a lighting clock in step with the widget that draws its frames: on screen or not, and
// whether its window is the active one. A window in the background or off screen costs no frames.
// Still renders freeze every clock inside a view at one frame time.

#include <QObject>

class QWidget;

namespace kestrune {

class SimulationClock;

class SimulationClockBinding final : public QObject {
    Q_OBJECT

public:
    // Both outlive the binding; the drawing owns it.
    SimulationClockBinding(QWidget* drawing, SimulationClock& clock);

    // Every drawing inside `view` (the view included) that comes on screen after this draws one
    // still frame at `time`, in seconds of its effect's formula.
    static void freezeInside(QWidget& view, double time);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDrawing();

    QWidget* drawing_;
    SimulationClock& clock_;
};

} // namespace kestrune
