/*
 * Shows one explanatory text in three ways: as a tooltip, as the accessible description and in a
 * popover that a click toggles. The popover and its label are built once in the constructor and
 * then just shown or hidden, so the text is fixed from then on. The symbol is painted separately
 * in the current theme's secondary text colour.
 */
#include "VeskUI/Design/Views/InfoButton.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FocusSuccession.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

InfoButton::InfoButton(QString text, QWidget* parent, const InfoButtonLook& look)
    : ControlButton(parent)
    , popover_(new AnchoredPopup(this))
    , symbolSize_(look.symbolSize) {
    setCircular(true);
    // It explains what stands beside it: a page offered the focus gives it to that.
    FocusSuccession::passesOver(this);
    setToolTip(plainToolTip(text));
    setAccessibleName(qText(L10n::tr(look.accessibleName)));
    setAccessibleDescription(text);
    auto* label = new QLabel(text, popover_);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(look.textWidth);
    // The button is passed along so that a type design set on it or on a parent can decide the
    // font family.
    label->setFont(fontOf(look.textStyle, this));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colorOf(Palette::textPrimary()));
    label->setPalette(colours);
    auto* layout = new QVBoxLayout(popover_);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(label);
    connect(this, &QAbstractButton::clicked, popover_, &AnchoredPopup::toggle);
}

void InfoButton::nameAfter(const QString& subject) {
    // Replaces the general name given in the constructor; the description with the full text
    // stays.
    setAccessibleName(qText(L10n::tr("Saiba mais: %@", subject.toStdString())));
}

bool InfoButton::isShowing() const {
    return popover_->isVisible();
}

void InfoButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSymbol(painter, rect(), "info.circle", symbolSize_, colorOf(Palette::textSecondary()));
}

} // namespace kestrune

#include "moc_InfoButton.cpp"
