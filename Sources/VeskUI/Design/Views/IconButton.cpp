/*
 * Draws a round button that shrinks slightly while held down. Qt's pressed and released signals
 * set the target of one AnimatedValue, its steps ask for a repaint, and the paint routine scales
 * the whole face by the current value. Hover and press also change the plate's look, which is
 * worked out afresh at each paint from the prominence and the current theme.
 */
#include "VeskUI/Design/Views/IconButton.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ControlPainting.hpp"

#include <QPainter>
#include <algorithm>

namespace kestrune {

IconButton::IconButton(std::string symbolName, QString title, IconProminence prominence, double size,
                       QWidget* parent)
    : ControlButton(parent)
    , symbolName_(std::move(symbolName))
    , prominence_(prominence)
    , size_(size)
    , scale_(this, Theme::Motion::quick, [this] { update(); }) {
    // Puts the scale at rest before the first paint, without an animation from another value.
    scale_.jumpTo(1);
    setCircular(true);
    setTitle(title);
    connect(this, &QAbstractButton::pressed, this, [this] { scale_.setTarget(0.94); });
    connect(this, &QAbstractButton::released, this, [this] { scale_.setTarget(1); });
}

void IconButton::setTitle(const QString& title) {
    setToolTip(plainToolTip(title));
    setAccessibleName(title);
}

void IconButton::setProminence(IconProminence prominence) {
    prominence_ = prominence;
    update();
}

void IconButton::setSymbolName(std::string symbolName) {
    symbolName_ = std::move(symbolName);
    update();
}

QSize IconButton::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void IconButton::paintEvent(QPaintEvent*) {
    const ControlState state = controlState();
    const PlateLook look = plateLook(prominence_, state.isHovered || state.isPressed, Palette::theme());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(state.isEnabled ? 1 : 0.4);
    const QPointF centre = QRectF(rect()).center();
    // The two moves around the scaling keep the middle fixed: at 0.94 a 40 pixel face loses 1.2
    // pixels on either side.
    painter.translate(centre);
    painter.scale(scale_.value(), scale_.value());
    painter.translate(-centre);
    const double side = std::min(width(), height());
    // The symbol follows the size asked for, while the plate follows the shorter side the layout
    // gave.
    paintPlate(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), look, symbolName_,
               size_ * 0.44);
}

} // namespace kestrune

#include "moc_IconButton.cpp"
