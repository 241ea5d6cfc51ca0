/*
 * Builds a fixed-size dialog around the key light scheduling setting, with all of its wiring in
 * the constructor. A flip of the toggle goes to the store, and the observed configuration sets the
 * toggle in turn, so a change made elsewhere shows here too. The optional schemes card comes from
 * a factory and fills the room under the explanation.
 */
#include "VeskUI/Lights/Views/LightSchemesSheet.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/Views/LightsWearToggle.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int schemesSheetPadding = 16, schemesSheetSpacing = 12;
constexpr double schemesCloseSize = 30;

} // namespace

LightSchemesSheet::LightSchemesSheet(KeyLightsStore& keyLights, const MyStyleHosts::SchemesCard& schemesCard,
                                     std::function<void()> onClose, QWidget* parent)
    : WindowSheet(parent, qTranslated("Ao longo do dia")) {
    setFixedSize(sheetSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(schemesSheetPadding, schemesSheetPadding, schemesSheetPadding,
                               schemesSheetPadding);
    column->setSpacing(schemesSheetSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    QLabel* title =
        themedLabel(qTranslated("Ao longo do dia"), Theme::Typography::headline, Palette::textPrimary, this);
    header->addWidget(title);
    // The callback holds the store by reference, so the store has to outlive the sheet.
    toggle_ = new LightsWearToggle(
        qTranslated("Ao longo do dia"), keyLights.configuration().value().keyLightSchedulingEnabled,
        keyLights.wearNotice(), [&keyLights](bool on) { keyLights.setKeyLightScheduling(on); }, this);
    header->addWidget(toggle_);
    // The schemes card carries the same setting's switch: one switch for it in the sheet.
    toggle_->setVisible(!schemesCard);
    header->addStretch();
    close_ = new MainIconButton("xmark", qTranslated("Fechar"), {}, schemesCloseSize, this);
    connect(close_, &QAbstractButton::clicked, this, &QDialog::reject);
    header->addWidget(close_);
    column->addLayout(header);

    QLabel* explanation = themedLabel(qTranslated("Troca as cores pelos esquemas de cada faixa do dia. Cada "
                                                  "troca grava na memória do teclado (até 60 por hora)."),
                                      Theme::Typography::caption, Palette::textSecondary, this);
    explanation->setWordWrap(true);
    column->addWidget(explanation);

    if (schemesCard) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Viewport and card leave their backgrounds unfilled so that the surface painted by
        // paintEvent() shows through.
        scroll->viewport()->setAutoFillBackground(false);
        card_ = schemesCard(keyLights, scroll);
        scroll->setWidget(card_);
        // Must follow setWidget(), which turns the widget's background filling on.
        card_->setAutoFillBackground(false);
        column->addWidget(scroll, 1);
    } else {
        // Takes up the spare height, which keeps the header and the explanation at the top.
        column->addStretch(1);
    }

    subscriptions_.push_back(keyLights.configuration().observe([this](const Configuration& configuration) {
        toggle_->setOn(configuration.keyLightSchedulingEnabled);
    }));
    // The callback is moved into the handler, so the parameter is not to be used after this point.
    // It may be empty, hence the check.
    connect(this, &QDialog::finished, this, [onClose = std::move(onClose)](int) {
        if (onClose) {
            onClose();
        }
    });
    applyAppTheme(this);
    // update() is overloaded, so the version without arguments is picked by name. Repainting is
    // enough for the background, as its colour is looked up at each paint.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void LightSchemesSheet::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colorOf(Palette::surfaceHigh()));
}

} // namespace kestrune

#include "moc_LightSchemesSheet.cpp"
