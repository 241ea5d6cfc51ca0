#pragma once

// One interactive key of the keyboard drawing: a configurable keycap, a key of the lights view or
// the knob. It takes clicks inside its cap, keyboard focus and hover, names itself for
// accessibility (name, value, hint, selected), and shows the tooltip; the drawing beneath paints
// it, so that its glow and ring may spill over its neighbours. Hover, press and selection move in
// with the quick spring: the key keeps how far each has come, the drawing paints that.

#include "VeskUI/Design/Views/Kit.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrune {

// How far a key has moved into each state it animates, from 0 (out of it) to 1 (in it).
struct KeyMotion {
    double hover = 0;
    double press = 0;
    double selection = 0;
    bool operator==(const KeyMotion&) const = default;
};

class KeyboardKeyButton final : public ControlButton {
    Q_OBJECT

public:
    // `onChange` runs whenever the pointer, a press, the focus or the selection changed what the key
    // shows, at every step of a move.
    KeyboardKeyButton(std::string placementID, bool isCircle, double cornerRadius,
                      std::function<void()> onChange, QWidget* drawing);

    const std::string& placementID() const { return placementID_; }
    // A key not on screen yet takes its selection at once.
    void setSelected(bool isSelected);
    bool isSelected() const { return isSelected_; }
    KeyMotion motion() const;
    void setAccessibleValue(const QString& value) { value_ = value; }
    QString accessibleValue() const { return value_; }

    // While a click is told: whether Shift or Ctrl was held for it.
    bool clickExtendsSelection() const;

    // Serves the accessibility interface of every key button, once per process.
    static void installAccessibility();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string placementID_;
    double cornerRadius_;
    std::function<void()> onChange_;
    bool isSelected_ = false;
    AnimatedValue hover_;
    AnimatedValue press_;
    AnimatedValue selection_;
    QString value_;
    // The modifiers of the mouse button's release, while it is handled.
    std::optional<Qt::KeyboardModifiers> releaseModifiers_;
};

} // namespace kestrune
