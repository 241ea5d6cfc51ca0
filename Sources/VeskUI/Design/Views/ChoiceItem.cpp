/*
 * Measures and draws a choice's mark, a symbol or a badge text on a plate, and renders a symbol as
 * a menu icon. Take the width first and hand draw a rectangle that wide, because the badge's side
 * padding is part of it.
 */
#include "VeskUI/Design/Views/ChoiceItem.hpp"

#include "VeskUI/Design/Palette.hpp"

#include <QFontMetricsF>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace kestrune {

QFont ChoiceMarkLook::badgeFont() const {
    return fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::bold), widget);
}

double ChoiceMarkLook::width(const ChoiceItem::Mark& mark) const {
    if (mark.text.empty()) {
        return 0;
    }
    // A symbol size of 14 takes 16; a badge text 18.5 wide takes 28.5, which leaves 5 on each
    // side.
    return mark.kind == ChoiceItem::Mark::Kind::symbol
               ? symbolSize + 2
               : QFontMetricsF(badgeFont()).horizontalAdvance(qText(mark.text)) + 10;
}

void ChoiceMarkLook::draw(QPainter& painter, const QRectF& rect, const ChoiceItem::Mark& mark,
                          const QColor& color) const {
    if (mark.kind == ChoiceItem::Mark::Kind::symbol) {
        drawSymbol(painter, rect, mark.text, symbolSize, color);
        return;
    }
    const QFont font = badgeFont();
    // The plate's height follows the font, not the rectangle: a font height of 15 gives 19.
    const double height = QFontMetricsF(font).height() + 4;
    const QRectF plate(rect.x(), rect.center().y() - height / 2, rect.width(), height);
    painter.fillPath(roundedPath(plate, 5), colorOf(Palette::fillHover()));
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(plate, Qt::AlignCenter, qText(mark.text));
}

QIcon ChoiceMarkLook::menuIcon(const ChoiceItem::Mark& mark, const QColor& color) const {
    if (mark.kind != ChoiceItem::Mark::Kind::symbol || mark.text.empty()) {
        return {};
    }
    // The painter works in 16 by 16 units whatever the ratio; at 2 the pixmap holds 32 by 32
    // pixels. The widget must not be null here.
    const double ratio = widget->devicePixelRatioF();
    QPixmap image(QSize(16, 16) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSymbol(painter, QRectF(0, 0, 16, 16), mark.text, 14, color);
    return QIcon(image);
}

} // namespace kestrune
