/*
 * Fills its whole rectangle with the palette's hairline colour; the constructor pins one dimension
 * to a single pixel and lets the other expand.
 */
#include "VeskUI/Design/Views/Hairline.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QPainter>

namespace kestrune {

Hairline::Hairline(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent) {
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    // The colour is asked for at each paint, so a repaint is all a theme change needs.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void Hairline::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colorOf(Palette::hairline()));
}

} // namespace kestrune

#include "moc_Hairline.cpp"
