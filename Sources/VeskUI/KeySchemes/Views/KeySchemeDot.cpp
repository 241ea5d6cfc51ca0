/*
 * Shows an optional colour as either a child dot or a dashed ring that the widget paints itself.
 * setColor keeps the stored colour, the child's visibility and the repaint in step, so that dot
 * and ring do not show together.
 */
#include "VeskUI/KeySchemes/Views/KeySchemeDot.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/KeyColors/Views/KeyColorDot.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

constexpr double keySchemeRingDash = 3, keySchemeRingGap = 2;

} // namespace

KeySchemeDot::KeySchemeDot(std::optional<KeyColor> color, double size, QWidget* parent)
    : QWidget(parent)
    , size_(size)
    , dot_(new KeyColorDot(color.value_or(KeyColor::black), size, this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName({});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dot_);
    // Without a colour the child was built with black only as a filler; this call hides it.
    setColor(color);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void KeySchemeDot::setColor(const std::optional<KeyColor>& color) {
    color_ = color;
    if (color_) {
        dot_->setColor(*color_);
    }
    dot_->setVisible(color_.has_value());
    update();
}

QSize KeySchemeDot::sizeHint() const {
    // Rounded up so that a fractional circle fits: a size of 10.5 gives a side of 11, and
    // paintEvent then centres the circle with 0.25 left on each side.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void KeySchemeDot::paintEvent(QPaintEvent*) {
    if (color_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF((width() - size_) / 2, (height() - size_) / 2, size_, size_));
    strokeDashedInside(painter, circle, colorOf(Palette::textTertiary()), 1, keySchemeRingDash,
                       keySchemeRingGap);
}

} // namespace kestrune

#include "moc_KeySchemeDot.cpp"
