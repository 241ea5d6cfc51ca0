/*
 * Draws a small pill with an eye symbol and a text at an animated opacity. A request to show or
 * hide only sets the target; each step of the animation then updates the widget's visibility and
 * asks for a repaint. Measuring and painting share the same metrics and font, so the pill fits its
 * content when the owner places it under the drawing.
 */
#include "VeskUI/Lights/Views/LightsPreviewSeal.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Lights/LightsText.hpp"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

struct SealMetrics {
    static constexpr double symbolSize = 11;
    static constexpr double spacing = 4;
    static constexpr double horizontalPadding = 10;
    static constexpr double verticalPadding = 4;
    static constexpr double drop = 8;
    static Theme::TextStyle textStyle() {
        return Theme::Typography::caption.weighted(Theme::FontWeight::semibold);
    }
};

} // namespace

LightsPreviewSeal::LightsPreviewSeal(QWidget* parent)
    : QWidget(parent)
    , opacity_(this, Theme::Motion::quick, [this] {
        // Stays visible while any opacity is left, so a fade out ends in hiding and does not begin
        // with it.
        setVisible(opacity_.value() > 0);
        update();
    }) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(text());
    setVisible(false);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void LightsPreviewSeal::setShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    // On the way in the widget is made visible before the first step. On the way out the opacity
    // callback hides it.
    if (shown) {
        setVisible(true);
    }
    opacity_.setTarget(shown ? 1 : 0);
}

void LightsPreviewSeal::placeUnder(const QRect& drawing) {
    const QSize size = sizeHint();
    // QRect's centre and bottom fall one short of the true edge for even sizes, hence the + 1. For
    // a drawing at 100, 50 of 400 by 200 and a seal of 80 by 22, x is 299 + 1 - 40 = 260 and y is
    // 249 + 1 - 22 + 8 = 236, so the seal ends at 258, 8 below the drawing.
    setGeometry(drawing.center().x() + 1 - size.width() / 2,
                drawing.bottom() + 1 - size.height() + static_cast<int>(SealMetrics::drop), size.width(),
                size.height());
}

QSize LightsPreviewSeal::sizeHint() const {
    const QFontMetricsF metrics(fontOf(SealMetrics::textStyle(), this));
    const double width = SealMetrics::symbolSize + SealMetrics::spacing + metrics.horizontalAdvance(text()) +
                         2 * SealMetrics::horizontalPadding;
    const double height =
        std::max(metrics.height(), SealMetrics::symbolSize) + 2 * SealMetrics::verticalPadding;
    // Rounded up so that the text is not cut: a text 50.3 wide gives 11 + 4 + 50.3 + 20 = 85.3,
    // and so 86.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void LightsPreviewSeal::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_.value());
    // The opacity is not part of the look but set on the painter, so the steps of a fade give
    // equal looks.
    const Look look{text(), Palette::surface(), Palette::accent(), Palette::accentBright(), size()};
    painted_.paint(painter, rect(), look, [&](QPainter& onto) { paintSeal(onto, look); });
}

void LightsPreviewSeal::paintSeal(QPainter& painter, const Look& look) const {
    const QRectF bounds(QPointF(0, 0), look.size);
    const QPainterPath capsule = pillPath(bounds);
    // A thin, translucent surface stands in for the frosted material behind the tint.
    painter.fillPath(capsule, colorOf(look.surface, 0.55));
    painter.fillPath(capsule, colorOf(look.accent, 0.22));
    painter.setPen(QPen(colorOf(look.accent, 0.55), 1));
    // Half the pen's width is passed for the inset, which keeps the whole one-point line inside
    // the bounds.
    painter.drawPath(pillPath(bounds, 0.5));

    const QColor ink = colorOf(look.ink);
    const QFont font = fontOf(SealMetrics::textStyle(), this);
    const double contentWidth =
        SealMetrics::symbolSize + SealMetrics::spacing + QFontMetricsF(font).horizontalAdvance(look.text);
    // Symbol and text are centred as one group, which also shares out what rounding up the width
    // has added.
    const double left = (bounds.width() - contentWidth) / 2;
    drawSymbol(painter,
               QRectF(left, (bounds.height() - SealMetrics::symbolSize) / 2, SealMetrics::symbolSize,
                      SealMetrics::symbolSize),
               "eye.fill", SealMetrics::symbolSize, ink);
    painter.setFont(font);
    painter.setPen(ink);
    const double textLeft = left + SealMetrics::symbolSize + SealMetrics::spacing;
    painter.drawText(QRectF(textLeft, 0, bounds.width() - textLeft, bounds.height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, look.text);
}

void LightsPreviewSeal::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The accessible name is a stored copy and has to be set again; the painted text is
        // translated on each paint.
        setAccessibleName(text());
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

QString LightsPreviewSeal::text() const {
    return qTranslated(rawValue(LightsText::preview));
}

} // namespace kestrune

#include "moc_LightsPreviewSeal.cpp"
