/*
 * Paints a filled, antialiased circle of a given diameter, centred in its widget.
 */
#include "VeskUI/Lights/KeyColorDot.hpp"

#include "VeskUI/Design/Kit.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"

#include <QPainter>
#include <cmath>

namespace kestrune {

KeyColorDot::KeyColorDot(KeyColor color, double size, QWidget* parent)
    : QWidget(parent)
    , color_(color)
    , size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Rounds up so that a fractional diameter is not cut off: 7.5 asks for 8 pixels, and painting
// leaves 0.25 on each side.
QSize KeyColorDot::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void KeyColorDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorOf(toneOf(color_)));
    painter.drawEllipse(QRectF((width() - size_) / 2, (height() - size_) / 2, size_, size_));
}

} // namespace kestrune
