#include "VeskUI/Window/MainHeader.hpp"

#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/StatusLamp.hpp"
#include "VeskUI/Device/Views/BatteryBadge.hpp"
#include "VeskUI/Device/Views/DeviceNameField.hpp"
#include "VeskUI/Services/StatusPresentation.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Window/PauseControl.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

constexpr double pauseGlyphWidth = 10;
constexpr double pauseGlyphToPhrase = 6;
constexpr double pauseInset = 10;
constexpr double pauseHeight = 26;
constexpr double pauseRing = 8;
constexpr double pauseLamp = 7;
constexpr Theme::TextStyle pausePhraseStyle{Theme::Typography::caption.size, Theme::FontWeight::medium};
constexpr Theme::TextStyle backStyle{Theme::Typography::caption.size, Theme::FontWeight::semibold};

constexpr int cardHeight = 36;
constexpr int headerInset = 24;
// The header is the window's top: the ring round the card, and round the area button no higher
// than it, needs its room between them and the window's edge.
static_assert((MainHeader::height - cardHeight) / 2 >= Theme::Focus::ringRoom);
static_assert(headerInset >= Theme::Focus::ringRoom);

Tone summaryTone(AppStatus::Summary summary) {
    return tone(summary, Palette::theme());
}

// The way back to the keyboard from the other areas: a bordered capsule with a chevron.
class BackToKeyboardButton final : public ControlButton {
public:
    explicit BackToKeyboardButton(QWidget* parent)
        : ControlButton(parent) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setFont(fontOf(backStyle, parent));
        setText(qTranslated("Teclado"));
        setToolTip(plainToolTip(qTranslated("Voltar ao teclado")));
        setAccessibleName(qTranslated("Voltar ao teclado"));
    }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        return {static_cast<int>(std::ceil(12 + backStyle.size + 4 + metrics.horizontalAdvance(text()) + 12)),
                28};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ControlState state = controlState();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7);
        painter.fillPath(shape, colorOf(state.isPressed   ? Palette::fillPressed()
                                        : state.isHovered ? Palette::fillHover()
                                                          : Palette::fill()));
        painter.strokePath(shape, QPen(colorOf(Palette::hairline()), 1));
        const QColor ink = colorOf(Palette::textPrimary());
        drawSymbol(painter, QRectF(12, 0, backStyle.size, height()), "chevron.left", backStyle.size, ink);
        painter.setFont(font());
        painter.setPen(ink);
        painter.drawText(QRectF(12 + backStyle.size + 4, 0, width(), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

PauseSwitch::PauseSwitch(AppStatus status, std::function<void()> action, QWidget* parent)
    : ControlButton(parent)
    , status_(status) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(fontOf(pausePhraseStyle, this));
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    present();
}

void PauseSwitch::setStatus(const AppStatus& status) {
    if (status == status_) {
        return;
    }
    status_ = status;
    present();
}

void PauseSwitch::present() {
    const PauseControl control(status_);
    setToolTip(plainToolTip(qText(control.help)));
    setAccessibleName(qText(control.help));
    setAccessibleDescription(qText(control.phrase));
    delete lamp_;
    lamp_ = new StatusLamp(summaryTone(control.summary), pauseLamp, true, this);
    lamp_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lamp_->setGeometry(QRectF(pauseInset, 0, pauseGlyphWidth, pauseHeight).toRect());
    lamp_->setVisible(!control.isPaused && control.summary != AppStatus::Summary::deviceMissing &&
                      !controlState().isHovered);
    updateGeometry();
    update();
}

QSize PauseSwitch::sizeHint() const {
    const PauseControl control(status_);
    const QFontMetricsF metrics(font());
    const double phrase =
        std::max(metrics.horizontalAdvance(qText(control.phrase)),
                 metrics.horizontalAdvance(qText(PauseControl(control.otherStatus).phrase)));
    const double width = pauseInset + pauseGlyphWidth + pauseGlyphToPhrase + phrase + pauseInset;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(pauseHeight)};
}

void PauseSwitch::enterEvent(QEnterEvent* event) {
    ControlButton::enterEvent(event);
    present();
}

void PauseSwitch::leaveEvent(QEvent* event) {
    ControlButton::leaveEvent(event);
    present();
}

void PauseSwitch::paintEvent(QPaintEvent*) {
    const PauseControl control(status_);
    const ControlState state = controlState();
    const Tone colour = summaryTone(control.summary);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath capsule = pillPath(rect());
    if (control.summary == AppStatus::Summary::active) {
        painter.fillPath(capsule, colorOf(state.isHovered ? Palette::fillPressed() : Palette::fillHover()));
    } else {
        painter.fillPath(capsule, colorOf(colour, state.isHovered ? 0.26 : 0.16));
    }
    const QRectF glyph(pauseInset, 0, pauseGlyphWidth, height());
    if (state.isHovered) {
        drawSymbol(painter, glyph, control.actionSymbolName, 9, colorOf(colour));
    } else if (control.isPaused || control.summary == AppStatus::Summary::deviceMissing) {
        const double stroke = 1.5;
        const QRectF ring(glyph.center() - QPointF(pauseRing / 2, pauseRing / 2),
                          QSizeF(pauseRing, pauseRing));
        painter.setPen(QPen(colorOf(colour), stroke));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));
    }
    painter.setFont(font());
    painter.setPen(colorOf(Palette::textPrimary()));
    painter.drawText(QRectF(glyph.right() + pauseGlyphToPhrase, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, qText(control.phrase));
}

HeaderStatusCard::HeaderStatusCard(AppStore& store, DeviceNameEditor nameEditor, QWidget* parent)
    : QWidget(parent)
    , store_(store) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    // The layout fixes the card's size to its own: its margins make up the card's height around the
    // pause switch, which so keeps clear of the border.
    const int rim = (cardHeight - static_cast<int>(pauseHeight)) / 2;
    row->setContentsMargins(14, rim, 5, rim);
    row->setSpacing(12);
    row->setSizeConstraint(QLayout::SetFixedSize);
    nameRow_ = new QHBoxLayout;
    nameRow_->setSpacing(10);
    nameField_ = new DeviceNameField(store_.device(), std::move(nameEditor), this);
    nameRow_->addWidget(nameField_, 0, Qt::AlignVCenter);
    row->addLayout(nameRow_);
    auto* divider = new Hairline(Qt::Vertical, this);
    divider->setFixedHeight(16);
    row->addWidget(divider, 0, Qt::AlignVCenter);
    pause_ = new PauseSwitch(store_.status.value(), [this] { store_.runtime().togglePaused(); }, this);
    row->addWidget(pause_, 0, Qt::AlignVCenter);
    showBattery();
    batteryChanges_ = store_.battery.observe([this](const KeyboardBatteryStatus&) { showBattery(); });
    statusChanges_ = store_.status.observe([this](const AppStatus& status) { pause_->setStatus(status); });
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void HeaderStatusCard::showBattery() {
    delete badge_;
    badge_ = nullptr;
    if (const std::optional<BatteryReading> reading = store_.battery.value().reading()) {
        badge_ = new BatteryBadge(*reading, store_.mainLoop(), store_.clock(), this);
        // Clicks reach what lies under the badge.
        badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
        nameRow_->addWidget(badge_, 0, Qt::AlignVCenter);
    }
}

void HeaderStatusCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath capsule = pillPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.fillPath(capsule, colorOf(Palette::fill()));
    painter.strokePath(capsule, QPen(colorOf(Palette::hairline()), 1));
}

MainHeader::MainHeader(AppStore& store, MainModel&, DeviceNameEditor nameEditor, QWidget* parent)
    : QWidget(parent)
    , store_(store) {
    setFixedHeight(height);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(headerInset, 0, headerInset, 0);
    row_->setSpacing(12);
    card_ = new HeaderStatusCard(store_, std::move(nameEditor), this);
    row_->addWidget(card_, 0, Qt::AlignVCenter);
    row_->addStretch(1);
    showAreaButton();
    areaChanges_ = store_.mainArea.observe([this](MainArea) { showAreaButton(); });
}

void MainHeader::showAreaButton() {
    delete areaButton_;
    if (store_.mainArea.value() == MainArea::keyboard) {
        areaButton_ = new MainIconButton("gearshape", qTranslated("Ajustes"), {}, 32, this);
        connect(areaButton_, &QAbstractButton::clicked, this, [this] {
            withMotion(MainMotion::swap, [this] { store_.mainArea.set(MainArea::settings); });
        });
    } else {
        areaButton_ = new BackToKeyboardButton(this);
        connect(areaButton_, &QAbstractButton::clicked, this, [this] {
            withMotion(MainMotion::swap, [this] { store_.mainArea.set(MainArea::keyboard); });
        });
    }
    row_->addWidget(areaButton_, 0, Qt::AlignVCenter);
    // At once, not on the layout's next turn: the focus coming back from another area may be
    // looking for it.
    areaButton_->show();
}

} // namespace kestrune

#include "moc_MainHeader.cpp"
