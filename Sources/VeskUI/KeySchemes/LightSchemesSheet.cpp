/*
 * Builds a fixed-size modal dialog with the scheduling switch above the schemes card. The switch
 * writes to the store, and a subscription sets it again from each new configuration, so changes
 * made elsewhere show too. Closing goes through reject, which leaves the actual closing to
 * onClose_.
 */
#include "VeskUI/KeySchemes/LightSchemesSheet.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/AppStore.hpp"
#include "VeskUI/Design/AppTheme.hpp"
#include "VeskUI/Design/Controls.hpp"
#include "VeskUI/Design/Indicators.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemesCard.hpp"
#include "VeskUI/Lights/LightsWearToggle.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr QSize lightSchemesSheetSize(820, 540);
constexpr int lightSchemesSheetInset = 16, lightSchemesSheetSpacing = 12;
constexpr double lightSchemesCloseSize = 30;

} // namespace

// The switch's callback keeps a reference to the store, so the store must outlive the sheet.
LightSchemesSheet::LightSchemesSheet(AppStore& store, std::function<void()> onClose, QWidget* parent)
    : QDialog(parent)
    , onClose_(std::move(onClose)) {
    setWindowModality(Qt::WindowModal);
    setFixedSize(lightSchemesSheetSize);
    const QString title = qTranslated("Ao longo do dia");
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(lightSchemesSheetInset, lightSchemesSheetInset, lightSchemesSheetInset,
                               lightSchemesSheetInset);
    column->setSpacing(lightSchemesSheetSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(lightSchemesSheetSpacing);
    header->addWidget(themedLabel(title, Theme::Typography::headline, Palette::textPrimary, this));
    switch_ = new LightsWearToggle(
        title, store.configuration.value().keyLightSchedulingEnabled, store.wearNotice(),
        [&store](bool on) { store.setKeyLightScheduling(on); }, this);
    header->addWidget(switch_);
    header->addStretch(1);
    close_ = new MainIconButton("xmark", qTranslated("Fechar"), {}, lightSchemesCloseSize, this);
    close_->setFixedSize(static_cast<int>(lightSchemesCloseSize), static_cast<int>(lightSchemesCloseSize));
    connect(close_, &QAbstractButton::clicked, this, [this] { reject(); });
    header->addWidget(close_);
    column->addLayout(header);

    QLabel* explanation =
        themedLabel(qTranslated("Troca as cores pelos esquemas de cada faixa do dia. Cada troca "
                                "grava na memória do teclado (até 60 por hora)."),
                    Theme::Typography::caption, Palette::textSecondary, this);
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    card_ = new KeyLightSchemesCard(store, this);
    column->addWidget(card_, 1);

    applyAppTheme(this);
    // paintEvent looks its colour up on each paint, so a repaint is enough to follow a theme
    // change. The cast picks the update() that takes no arguments.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    subscriptions_.push_back(store.configuration.observe([this](const Configuration& configuration) {
        switch_->setOn(configuration.keyLightSchedulingEnabled);
    }));
}

LightSchemesSheet* LightSchemesSheet::present(AppStore& store, QWidget* over) {
    // The callback needs the sheet's own pointer, so the sheet is built with an empty one and gets
    // it before open(). It calls accept(), since reject() would call the callback again without
    // end.
    auto* sheet = new LightSchemesSheet(store, {}, over->window());
    sheet->onClose_ = [sheet] { sheet->accept(); };
    // The sheet deletes itself once closed, so callers must not use the returned pointer after
    // that.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

// The base reject() is not called, so the sheet stays open unless the callback closes it, and an
// empty onClose_ leaves it open.
void LightSchemesSheet::reject() {
    if (onClose_) {
        onClose_();
    }
}

void LightSchemesSheet::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colorOf(Palette::surfaceHigh()));
}

} // namespace kestrune
