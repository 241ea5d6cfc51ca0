#pragma once

// A key's colour in a scheme: the colour's dot, or a dashed ring where the scheme gives no colour.
// Decoration only: it is not read out.

#include "VeskRules/KeyLights/KeyColor.hpp"

#include <QWidget>
#include <optional>

namespace kestrune {

class KeyColorDot;

class KeySchemeDot final : public QWidget {
    Q_OBJECT

public:
    KeySchemeDot(std::optional<KeyColor> color, double size, QWidget* parent = nullptr);
    const std::optional<KeyColor>& color() const { return color_; }
    void setColor(const std::optional<KeyColor>& color);
    // Whether the dashed ring is drawn: the scheme gives no colour.
    bool showsRing() const { return !color_.has_value(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<KeyColor> color_;
    double size_;
    KeyColorDot* dot_;
};

} // namespace kestrune
