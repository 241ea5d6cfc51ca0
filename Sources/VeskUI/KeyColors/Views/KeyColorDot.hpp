#pragma once

// A key's colour as a small circle beside a control, ringed so that it never vanishes on the panel
// it sits on. Decoration only: it is not read out.

#include "VeskRules/KeyLights/KeyColor.hpp"

#include <QWidget>

namespace kestrune {

class KeyColorDot final : public QWidget {
    Q_OBJECT

public:
    KeyColorDot(KeyColor color, double size, QWidget* parent = nullptr);
    const KeyColor& color() const { return color_; }
    void setColor(KeyColor color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KeyColor color_;
    double size_;
};

} // namespace kestrune
