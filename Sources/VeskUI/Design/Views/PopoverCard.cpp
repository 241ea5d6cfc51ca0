/*
 * Paints a rounded surface behind one content widget, with the outline and colours open to other
 * code too. The card takes the content as its child and repaints on a theme change, which is
 * enough because the colours are read at paint time.
 */
#include "VeskUI/Design/Views/PopoverCard.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrune {

QPainterPath popoverOutline(const QRectF& rect) {
    // The half pixel inset keeps the 1 pixel edge inside: a rectangle 100 wide is outlined from
    // 0.5 to 99.5.
    return roundedPath(rect.adjusted(0.5, 0.5, -0.5, -0.5), Theme::Radius::card);
}

QColor popoverFill() {
    return colorOf(Palette::surfaceHigh());
}

QColor popoverEdge() {
    return colorOf(Palette::stroke());
}

PopoverCard::PopoverCard(QWidget* content, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(this);
    layout->addWidget(content);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void PopoverCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = popoverOutline(rect());
    painter.fillPath(outline, popoverFill());
    painter.strokePath(outline, QPen(popoverEdge(), 1));
}

} // namespace kestrune

#include "moc_PopoverCard.cpp"
