#include "VeskUI/Design/Views/MainIconButton.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ControlPainting.hpp"

#include <QPainter>
#include <algorithm>

namespace kestrune {

MainIconButton::MainIconButton(std::string symbolName, QString label, Look look, double size, QWidget* parent)
    : ControlButton(parent)
    , symbolName_(std::move(symbolName))
    , look_(look)
    , size_(size) {
    setCircular(true);
    setToolTip(plainToolTip(label));
    setAccessibleName(label);
}

QSize MainIconButton::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void MainIconButton::paintEvent(QPaintEvent*) {
    const ControlState state = controlState();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(state.isEnabled ? 1 : 0.32);
    const double side = std::min(width(), height());
    const QPointF centre = QRectF(rect()).center();
    paintPlate(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
               mainIconLook(look_.tint, look_.isProminent, look_.isQuiet, state.isHovered, Palette::theme()),
               symbolName_, size_ * 0.45);
}

} // namespace kestrune

#include "moc_MainIconButton.cpp"
