#include "VeskUI/Design/Views/Card.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QHashFunctions>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace kestrune {
namespace {

constexpr double cardShadowBlur = 16;

} // namespace

Card::Card(double padding, QWidget* parent, double radius)
    : QWidget(parent)
    , radius_(radius)
    , shadow_(*this) {
    const int margin = static_cast<int>(std::lround(padding));
    setContentsMargins(margin, margin, margin, margin);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void Card::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const QColor shadowColor = colorOf(theme.overlays.shadow, theme.overlays.cardShadow);
    // A large card's blur is long to make; its first frame may go without it.
    const QSizeF size = bounds.size();
    const std::size_t look = qHashMulti(0, size.width(), size.height(), shadowColor.rgba());
    const QImage* shadow = shadow_.kept(look);
    if (shadow == nullptr) {
        shadow = shadow_.make(look, [size, radius = radius_, shadowColor] {
            return blurredShadow(size, radius, cardShadowBlur, shadowColor);
        });
    }
    if (shadow != nullptr) {
        drawBlurredShadow(painter, bounds, cardShadowBlur, *shadow, {0, 8});
    }
    painter.fillPath(roundedPath(bounds, radius_), colorOf(theme.surfaces.surface, theme.overlays.cardFill));
    QLinearGradient edge(bounds.topLeft(), bounds.bottomLeft());
    edge.setColorAt(0, colorOf(theme.overlays.edgeTop));
    edge.setColorAt(1, colorOf(theme.overlays.edgeBottom));
    painter.strokePath(roundedPath(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius_ - 0.5),
                       QPen(QBrush(edge), 1));
}

} // namespace kestrune

#include "moc_Card.cpp"
