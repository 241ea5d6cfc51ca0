/*
 * Paints the plate and symbol of an icon button as a plain widget with no press, hover or
 * animation. The look is chosen at paint time, so a theme change needs no more than a repaint.
 */
#include "VeskUI/Design/Views/IconDisc.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ControlPainting.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QPainter>
#include <algorithm>

namespace kestrune {

IconDisc::IconDisc(std::string symbolName, IconProminence prominence, double size, bool isActive,
                   QWidget* parent)
    : QWidget(parent)
    , symbolName_(std::move(symbolName))
    , prominence_(prominence)
    , size_(size)
    , isActive_(isActive) {
    // A plain QWidget has no theme connection of its own, unlike the kit's buttons, so it is made
    // here.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

QSize IconDisc::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void IconDisc::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QPointF centre = QRectF(rect()).center();
    // The active flag stands where the button passes hovered or pressed.
    paintPlate(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
               plateLook(prominence_, isActive_, Palette::theme()), symbolName_, size_ * 0.44);
}

} // namespace kestrune

#include "moc_IconDisc.cpp"
