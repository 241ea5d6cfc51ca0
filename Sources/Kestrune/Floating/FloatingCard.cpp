/*
 * Paints the rounded card that derived displays fill with content. One rectangle, the widget's
 * area less the margin on each side, drives the shadow, the fill and the path handed out, so these
 * stay aligned. Colours are read from the theme at each paint, and a theme change only asks for a
 * repaint.
 */
#include "Kestrune/Floating/FloatingCard.hpp"

#include "VeskUI/Design/Kit.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kestrune {

FloatingCard::FloatingCard(double cornerRadius, double margin, QWidget* parent)
    : QWidget(parent)
    , cornerRadius_(cornerRadius)
    , margin_(margin) {
    // Contents margins are whole numbers: a margin of 30.5 is cut to 30 here, while cardRect()
    // keeps the fraction.
    setContentsMargins(static_cast<int>(margin), static_cast<int>(margin), static_cast<int>(margin),
                       static_cast<int>(margin));
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

QSize FloatingCard::sizeHint() const {
    // Each dimension is taken on its own: a hint of 300 by 100 with a minimum of 268 by 172 gives
    // 300 by 172.
    return QWidget::sizeHint().expandedTo(minimumSize());
}

QRectF FloatingCard::cardRect() const {
    return QRectF(rect()).adjusted(margin_, margin_, -margin_, -margin_);
}

QPainterPath FloatingCard::cardPath() const {
    return roundedPath(cardRect(), cornerRadius_);
}

void FloatingCard::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    // Without a compositor nothing shows through: the card is drawn solid.
    const bool seeThrough = window()->testAttribute(Qt::WA_TranslucentBackground);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    // Shadow and glow go down first, so that the fill covers their inner part.
    drawShadow(painter, card, cornerRadius_, 18, colorOf(theme.overlays.shadow, 0.42), QPointF(0, 9));
    if (theme.glows) {
        drawShadow(painter, card, cornerRadius_, 22, colorOf(theme.accent.glow, 0.30));
    }
    QLinearGradient tint(card.topLeft(), card.bottomLeft());
    tint.setColorAt(0, colorOf(theme.surfaces.surfaceHigh, seeThrough ? 0.93 : 1));
    tint.setColorAt(1, colorOf(theme.surfaces.surface, seeThrough ? 0.97 : 1));
    const QPainterPath path = cardPath();
    painter.fillPath(path, tint);
    const QColor rim = theme.glows ? colorOf(theme.accent.accent, 0.45) : colorOf(theme.overlays.stroke);
    painter.setPen(QPen(rim, 1));
    // A pen 1 wide is centred on its path, so the half-unit inset keeps the rim inside the card:
    // with the edge at 30 it covers 30 to 31.
    painter.drawPath(roundedPath(card.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius_));
}

} // namespace kestrune
