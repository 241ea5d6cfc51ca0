/*
 * Repaints a row as the pointer enters and leaves: the two handlers flip one flag, and paintEvent
 * picks the fill from it. HoverRowButton paints nothing itself and takes its size from its layout.
 */
#include "VeskUI/Design/Views/HoverRow.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"

#include <QLayout>
#include <QPainter>

namespace kestrune {

HoverRow::HoverRow(Look look, QWidget* parent)
    : QWidget(parent)
    , look_(look) {
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void HoverRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    isHovering_ = true;
    update();
}

void HoverRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    isHovering_ = false;
    update();
}

void HoverRow::paintEvent(QPaintEvent*) {
    const ToneSource fill = isHovering_ ? Palette::fillHover : look_.restingFill;
    if (fill == nullptr && !look_.isOutlined) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape =
        look_.cornerRadius ? roundedPath(QRectF(rect()), *look_.cornerRadius) : pillPath(QRectF(rect()));
    // An outlined row at rest may have no fill, and a null source must not be called.
    if (fill != nullptr) {
        painter.fillPath(shape, colorOf(fill()));
    }
    if (look_.isOutlined) {
        strokeInside(painter, shape, colorOf(Palette::hairline()), 1);
    }
}

QSize HoverRowButton::sizeHint() const {
    // Without a layout the hint is an invalid size, which Qt takes as no preference.
    return layout() ? layout()->sizeHint() : QSize();
}

void HoverRowButton::paintEvent(QPaintEvent*) {}

} // namespace kestrune

#include "moc_HoverRow.cpp"
