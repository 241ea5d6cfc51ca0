#pragma once

// Keeps a lighting clock in step with the widget that draws its frames: on screen or not, and
// whether its window is the active one. A window in the background or off screen costs no frames.

#include <QObject>

class QWidget;

namespace kestrune {

class SimulationClock;

class SimulationClockBinding final : public QObject {
    Q_OBJECT

public:
    // Both outlive the binding; the drawing owns it.
    SimulationClockBinding(QWidget* drawing, SimulationClock& clock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* drawing_;
    SimulationClock& clock_;
};

} // namespace kestrune
