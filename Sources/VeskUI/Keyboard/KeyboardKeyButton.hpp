#pragma once

// One interactive key of the keyboard drawing: a configurable keycap, a key of the lights view or
// the knob. It takes clicks inside its cap, keyboard focus and hover, names itself for
// accessibility (name, value, hint, selected), and shows the tooltip; the drawing beneath paints
// it, so that its glow and ring may spill over its neighbours.

#include "VeskUI/Design/Kit.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrune {

class KeyboardKeyButton final : public ControlButton {
    Q_OBJECT

public:
    // `onChange` runs whenever the pointer, a press or the focus changed what the key shows.
    KeyboardKeyButton(std::string placementID, bool isCircle, double cornerRadius,
                      std::function<void()> onChange, QWidget* drawing);

    const std::string& placementID() const { return placementID_; }
    void setSelected(bool isSelected);
    bool isSelected() const { return isSelected_; }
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
    QString value_;
    // The modifiers of the mouse button's release, while it is handled.
    std::optional<Qt::KeyboardModifiers> releaseModifiers_;
};

} // namespace kestrune
