/*
 * Draws a colour as a filled circle with a ring. Only the colour and the size are stored; fill and
 * ring are worked out from the current palette at every paint, so a new theme or colour needs just
 * a repaint.
 */
#include "VeskUI/KeyColors/Views/KeyColorDot.hpp"

#include "VeskUI/Design/KeyColorMark.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace kestrune {

namespace {

constexpr double keyColorDotRingWidth = 1;

} // namespace

KeyColorDot::KeyColorDot(KeyColor color, double size, QWidget* parent)
    : QWidget(parent)
    , color_(color)
    , size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName({});
    // The empty qOverload picks the update that takes no arguments, which repaints the whole dot.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void KeyColorDot::setColor(KeyColor color) {
    if (color != color_) {
        color_ = color;
        update();
    }
}

QSize KeyColorDot::sizeHint() const {
    // Rounded up so that a fractional size is not cut: 14.5 asks for 15.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void KeyColorDot::paintEvent(QPaintEvent*) {
    const std::array backgrounds{Palette::surface()};
    const KeyColorMark mark = KeyColorMark::on(color_, backgrounds);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    // Centred by the exact size, which may be smaller than the widget.
    circle.addEllipse(QRectF((width() - size_) / 2, (height() - size_) / 2, size_, size_));
    painter.fillPath(circle, colorOf(mark.fill));
    // The mark's own outline wins when it has one; otherwise the palette's ordinary stroke is
    // used.
    strokeInside(painter, circle, colorOf(mark.outline.value_or(Palette::stroke())), keyColorDotRingWidth);
}

} // namespace kestrune

#include "moc_KeyColorDot.cpp"
