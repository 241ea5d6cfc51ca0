#include "VeskUI/Keyboard/Views/KeyboardStage.hpp"

#include "VeskUI/Design/KeyboardTones.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Keyboard/Views/KeyboardIllustration.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace kestrune {

KeyboardStage::KeyboardStage(ProfilesStore& profiles, KeyLightsStore& keyLights, MainModel& model,
                             const KeyboardMetrics& metrics, QWidget* parent)
    : QWidget(parent)
    , status_(keyLights.status())
    , illustration_(
          new KeyboardIllustration(profiles, keyLights, model, metrics, KeyboardLayout::r38(), this))
    , opacity_(this, MainMotion::swap, [this] { illustration_->setDrawingOpacity(opacity_.value()); }) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    // Room for the halo, which reaches a quarter of the drawing's height above and below it.
    const QRectF drawing = illustration_->drawingRect();
    const int haloReach = std::max(0, static_cast<int>(drawing.height() / 4 - drawing.y()));
    row->setContentsMargins(0, haloReach, 0, haloReach);
    row->addWidget(illustration_, 0, Qt::AlignCenter);
    statusFollower_ = status_.observe([this](const AppStatus&) { followConnection(true); });
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    connect(illustration_, &KeyboardIllustration::simulatingChanged, this, qOverload<>(&QWidget::update));
    followConnection(false);
}

Tone KeyboardStage::haloTone() const {
    // A simulated light takes the place of the look's backlight.
    return Palette::theme()
        .keyboardTones(status_.value().isDeviceConnected, illustration_->isSimulating())
        .halo;
}

void KeyboardStage::followConnection(bool animated) {
    const double target = status_.value().isDeviceConnected ? 1.0 : 0.5;
    if (animated) {
        opacity_.setTarget(target);
    } else {
        opacity_.jumpTo(target);
    }
    illustration_->setDrawingOpacity(opacity_.value());
    update();
}

void KeyboardStage::paintEvent(QPaintEvent*) {
    const Tone halo = haloTone();
    if (halo.alpha <= 0) {
        return;
    }
    // An ellipse of the halo's colour fading out to its edge, reaching an eighth of the drawing's
    // width beyond it on either side and a quarter of its height above and below.
    const QRectF drawing = illustration_->drawingRect().translated(illustration_->pos());
    const QRectF ellipse(drawing.center().x() - drawing.width() * 0.625,
                         drawing.center().y() - drawing.height() * 0.75, drawing.width() * 1.25,
                         drawing.height() * 1.5);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(ellipse.center());
    painter.scale(ellipse.width() / ellipse.height(), 1);
    QRadialGradient fade(QPointF(0, 0), ellipse.height() / 2);
    fade.setColorAt(0, colorOf(halo));
    fade.setColorAt(1, colorOf(halo, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawEllipse(QPointF(0, 0), ellipse.height() / 2, ellipse.height() / 2);
}

} // namespace kestrune

#include "moc_KeyboardStage.cpp"
