#include "VeskUI/Design/Views/NeonSwitch.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ControlPainting.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace kestrune {

NeonSwitch::NeonSwitch(QString label, bool showsLabel, QWidget* parent)
    : ControlButton(parent)
    , label_(std::move(label))
    , showsLabel_(showsLabel)
    , knob_(this, Theme::Motion::quick, [this] { update(); }) {
    setCheckable(true);
    // Assistive technologies read an ordinary switch with the label, drawn or not.
    setText(label_);
    setAccessibleName(label_);
}

void NeonSwitch::setSmall(bool small) {
    small_ = small;
    updateGeometry();
    update();
}

QSize NeonSwitch::sizeHint() const {
    const SwitchLook look = switchLook(false, true, small_, Palette::theme());
    double width = look.track.width;
    if (showsLabel_) {
        width += QFontMetricsF(fontOf(Theme::Typography::body, this)).horizontalAdvance(label_) + 8;
    }
    const double height = std::max(
        look.track.height, showsLabel_ ? QFontMetricsF(fontOf(Theme::Typography::body, this)).height() : 0);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void NeonSwitch::checkStateSet() {
    // Only a press of the switch itself animates; a change from elsewhere is drawn at once.
    knob_.jumpTo(isChecked() ? 1 : 0);
}

void NeonSwitch::nextCheckState() {
    setChecked(!isChecked());
    knob_.jumpTo(isChecked() ? 0 : 1);
    knob_.setTarget(isChecked() ? 1 : 0);
}

void NeonSwitch::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    const SwitchLook look = switchLook(isChecked(), isEnabled(), small_, theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(look.opacity);
    const QRectF track(width() - look.track.width, (height() - look.track.height) / 2.0, look.track.width,
                       look.track.height);
    if (showsLabel_) {
        painter.setFont(fontOf(Theme::Typography::body, this));
        painter.setPen(colorOf(theme.text.primary));
        painter.drawText(QRectF(0, 0, track.left() - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    }
    const double radius = track.height() / 2;
    paintGlow(painter, track, radius, look.glow);
    painter.fillPath(pillPath(track), verticalGradient(track, look.fillTop, look.fillBottom));
    painter.strokePath(pillPath(track, 0.5), QPen(colorOf(look.border), 1));
    const double travel = track.width() - 5 - look.knobDiameter;
    const QRectF knob(track.left() + 2.5 + travel * std::clamp(knob_.value(), 0.0, 1.0), track.top() + 2.5,
                      look.knobDiameter, look.knobDiameter);
    drawShadow(painter, knob, look.knobDiameter / 2, 1.5, colorOf(theme.overlays.shadow, 0.35), {0, 1});
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorOf(look.knob));
    painter.drawEllipse(knob);
}

} // namespace kestrune

#include "moc_NeonSwitch.cpp"
