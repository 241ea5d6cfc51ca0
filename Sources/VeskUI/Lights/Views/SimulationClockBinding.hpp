#pragma once

// Keeps a lighting clock in step with the widget that draws its frames: on screen or not, whether
// its window is the active one, and whether its window is seen at all (neither minimised nor
// fully covered, as the window system tells by no longer exposing it). A window in the background
// costs no frames but its still one; a window no one sees, none at all. Still renders freeze every
// clock inside a view at one frame time.

#include <QObject>
#include <QPointer>
#include <QWindow>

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
    // Follows the exposure of the window the drawing now shows in.
    void watchWindow();
    // Shows or hides the clock as the drawing is seen or not.
    void followSight();
    void showDrawing();

    QWidget* drawing_;
    SimulationClock& clock_;
    QPointer<QWindow> window_;
    // Until its window tells otherwise, a window on screen is taken for seen.
    bool isExposed_ = true;
    bool isSeen_ = false;
};

} // namespace kestrune
