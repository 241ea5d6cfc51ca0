/*
 * Paints the chrome the floating displays share, then hands the painter to paintContent() for what
 * goes on top. Geometry starts from the virtual sizeHint(): cardRect() derives the card from it,
 * and the outline, the shadows and the tint follow that rectangle. setPresence() and
 * setGlowOverride() store values and ask for a repaint; paintEvent reads them together with the
 * current theme.
 */
#include "VeskUI/Floating/Views/FloatingCard.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/OutlinedWindow.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kestrune {

FloatingCard::FloatingCard(double cornerRadius, QWidget* parent)
    : QWidget(parent)
    , cornerRadius_(cornerRadius) {
    constexpr int margin = static_cast<int>(shadowMargin);
    setContentsMargins(margin, margin, margin, margin);
    // Colours are looked up in paintEvent, so a repaint is enough for the chrome to pick up a new
    // theme.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

QSize FloatingCard::sizeHint() const {
    return QWidget::sizeHint().expandedTo(minimumSize());
}

QRectF FloatingCard::cardRect() const {
    // A widget taller than its hint keeps the card at the hinted height and leaves the rest empty
    // below: with a hint of 184 in a widget 300 high, the card is 184 - 60 = 124 high. The max
    // keeps a widget shorter than both margins from giving a negative height.
    const double cardHeight = std::min(height(), sizeHint().height()) - 2 * shadowMargin;
    return {shadowMargin, shadowMargin, width() - 2 * shadowMargin, std::max(0.0, cardHeight)};
}

QPainterPath FloatingCard::cardPath() const {
    return roundedPath(cardRect(), cornerRadius_);
}

void FloatingCard::setGlowOverride(std::optional<bool> glows) {
    glowOverride_ = glows;
    update();
}

bool FloatingCard::glows() const {
    return glowOverride_.value_or(Palette::theme().glows);
}

void FloatingCard::setPresence(double scale, double opacity) {
    scale_ = scale;
    opacity_ = std::clamp(opacity, 0.0, 1.0);
    update();
}

void FloatingCard::paintContent(QPainter&) {}

void FloatingCard::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    const bool glowing = glows();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    const bool opaque = isCutToOutline(*this);
    // Scales around the card's centre by moving it to the origin and back. It must run once per
    // paint, since a second call would multiply the scale.
    const auto enter = [&] {
        painter.setOpacity(opacity_);
        painter.translate(card.center());
        painter.scale(scale_, scale_);
        painter.translate(-card.center());
    };
    // Opaque, the window is cut to the card and cannot fade: the card stands solid from the start,
    // its shadow and halo (outside the cut) are left out, and only its content comes in.
    if (!opaque) {
        enter();
        drawShadow(painter, card, cornerRadius_, 18, colorOf(theme.overlays.shadow, 0.42), QPointF(0, 9));
        if (glowing) {
            drawShadow(painter, card, cornerRadius_, 22, colorOf(theme.accent.glow, 0.30));
        }
    }
    QLinearGradient tint(card.topLeft(), card.bottomLeft());
    tint.setColorAt(0, colorOf(theme.surfaces.surfaceHigh, opaque ? 1 : 0.93));
    tint.setColorAt(1, colorOf(theme.surfaces.surface, opaque ? 1 : 0.97));
    fillOutline(painter, *this, cardPath(), tint);
    const QColor rim = glowing ? colorOf(theme.accent.accent, 0.45) : colorOf(theme.overlays.stroke);
    strokeInside(painter, cardPath(), rim, 1);
    if (opaque) {
        enter();
    }
    paintContent(painter);
}

} // namespace kestrune

#include "moc_FloatingCard.cpp"
