/*
 * Draws a symbol on a tinted rounded square through a free function that other painters can call
 * too, the widget adding only its fixed size and antialiasing.
 */
#include "VeskUI/Design/Views/SymbolTile.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace kestrune {

SymbolTile::SymbolTile(std::string symbolName, Tone tint, double size, QWidget* parent)
    : QWidget(parent)
    , symbolName_(std::move(symbolName))
    , tint_(tint)
    , size_(size) {
    setFixedSize(sizeHint());
}

QSize SymbolTile::sizeHint() const {
    // Rounded up so that a fractional tile fits: a size of 28.5 gives a widget of 29, in which
    // 28.5 is painted.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void paintSymbolTile(QPainter& painter, const QRectF& bounds, std::string_view symbolName, const Tone& tint) {
    const double radius = bounds.width() * 0.26;
    QLinearGradient wash(bounds.topLeft(), bounds.bottomLeft());
    wash.setColorAt(0, colorOf(tint, 0.26));
    wash.setColorAt(1, colorOf(tint, 0.12));
    painter.fillPath(roundedPath(bounds, radius), wash);
    // Half a pixel inwards, the 1-wide pen stays within the bounds; the radius shrinks as much to
    // keep the corners parallel.
    painter.strokePath(roundedPath(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5),
                       QPen(colorOf(tint, 0.36), 1));
    drawSymbol(painter, bounds, symbolName, bounds.width() * 0.5, colorOf(tint));
}

void SymbolTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSymbolTile(painter, QRectF(0, 0, size_, size_), symbolName_, tint_);
}

} // namespace kestrune

#include "moc_SymbolTile.cpp"
