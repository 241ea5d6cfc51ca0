#pragma once

// A small filled circle of a key's colour, beside a key's name in lists.

#include "VeskRules/KeyLights/KeyColor.hpp"

#include <QWidget>

namespace kestrune {

class KeyColorDot final : public QWidget {
    Q_OBJECT

public:
    KeyColorDot(KeyColor color, double size, QWidget* parent = nullptr);
    const KeyColor& color() const { return color_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KeyColor color_;
    double size_;
};

} // namespace kestrune
