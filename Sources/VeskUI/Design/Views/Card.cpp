#include "VeskUI/Design/Views/Card.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace kestrune {

Card::Card(double padding, QWidget* parent, double radius)
    : QWidget(parent)
    , radius_(radius) {
    const int margin = static_cast<int>(std::lround(padding));
    setContentsMargins(margin, margin, margin, margin);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void Card::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    drawShadow(painter, bounds, radius_, 16, colorOf(theme.overlays.shadow, theme.overlays.cardShadow),
               {0, 8});
    painter.fillPath(roundedPath(bounds, radius_), colorOf(theme.surfaces.surface, theme.overlays.cardFill));
    QLinearGradient edge(bounds.topLeft(), bounds.bottomLeft());
    edge.setColorAt(0, colorOf(theme.overlays.edgeTop));
    edge.setColorAt(1, colorOf(theme.overlays.edgeBottom));
    painter.strokePath(roundedPath(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius_ - 0.5),
                       QPen(QBrush(edge), 1));
}

} // namespace kestrune

#include "moc_Card.cpp"
