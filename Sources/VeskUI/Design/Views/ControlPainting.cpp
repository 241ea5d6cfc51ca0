/*
 * Paints the layers that make up a plate: glow, gradient fill, optional border and symbol, in that
 * order, so that each lies over the one before. The smaller helpers can also be used alone for
 * other shapes.
 */
#include "VeskUI/Design/Views/ControlPainting.hpp"

#include "VeskUI/Design/Palette.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace kestrune {

QLinearGradient verticalGradient(const QRectF& rect, const Tone& top, const Tone& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, colorOf(top));
    gradient.setColorAt(1, colorOf(bottom));
    return gradient;
}

void paintGlow(QPainter& painter, const QRectF& shape, double cornerRadius, const Glow& glow) {
    drawShadow(painter, shape, cornerRadius, glow.wideRadius, colorOf(glow.wide));
    drawShadow(painter, shape, cornerRadius, glow.tightRadius, colorOf(glow.tight));
}

void strokeRoundedInside(QPainter& painter, const QRectF& rect, double radius, const Tone& tone,
                         double width) {
    // A stroke lies half on each side of its path. With width 1 and radius 8 the path is inset by
    // 0.5 and gets radius 7.5, so the line covers exactly the outermost unit inside the rectangle.
    const double half = width / 2;
    painter.strokePath(roundedPath(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half)),
                       QPen(colorOf(tone), width));
}

void paintPlate(QPainter& painter, const QRectF& square, const PlateLook& look, std::string_view symbolName,
                double symbolSize) {
    const double radius = std::min(square.width(), square.height()) / 2;
    paintGlow(painter, square, radius, look.glow);
    painter.fillPath(roundedPath(square, radius), verticalGradient(square, look.fillTop, look.fillBottom));
    if (look.border) {
        strokeRoundedInside(painter, square, radius, *look.border, 1);
    }
    drawSymbol(painter, square, symbolName, symbolSize, colorOf(look.foreground));
}

} // namespace kestrune
