/*
 * Paints a filled circle of a given size in the middle of the widget, over a glow in the same
 * colour.
 */
#include "VeskUI/Design/Views/StatusLamp.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QPainter>
#include <cmath>

namespace kestrune {

StatusLamp::StatusLamp(Tone colour, double size, bool isLit, QWidget* parent)
    : QWidget(parent)
    , colour_(colour)
    , size_(size)
    , isLit_(isLit) {}

QSize StatusLamp::sizeHint() const {
    // Rounded up, so that a lamp of 7.5 gets 8 pixels and is not cut.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void StatusLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(QRectF(rect()).center() - QPointF(size_ / 2, size_ / 2), QSizeF(size_, size_));
    // An unlit lamp takes the same path with a glow of zero alpha.
    drawShadow(painter, circle, size_ / 2, size_ * 0.45, colorOf(colour_, isLit_ ? 0.7 : 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorOf(colour_));
    painter.drawEllipse(circle);
}

} // namespace kestrune

#include "moc_StatusLamp.cpp"
