/*
 * Wraps a slider with a title, a value text and a caption, and splits its input into steps and
 * finished adjustments. Steps go to onChange_, the end of an adjustment to onCommit_. The caller
 * feeds the resulting state back through show(), which also supplies the value text, so that text
 * doesn't move by itself with the handle.
 */
#include "VeskUI/Lights/Views/LightsLevelSlider.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int levelSymbolWidth = 22;
constexpr double levelDisabledOpacity = 0.5;

QWidget* levelSymbol(const std::string& symbolName, QWidget* parent) {
    auto* symbol = new SymbolMark(symbolName, Theme::Typography::body.size, &Palette::textSecondary, parent);
    symbol->setFixedWidth(levelSymbolWidth);
    return symbol;
}

} // namespace

LightsLevelSlider::LightsLevelSlider(const std::string& title, int lower, int upper,
                                     const std::string& lowSymbol, const std::string& highSymbol,
                                     std::function<void(int)> onChange, std::function<void()> onCommit,
                                     QWidget* parent)
    : QWidget(parent)
    , onChange_(std::move(onChange))
    , onCommit_(std::move(onCommit)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(
        themedLabel(qTranslated(title), Theme::Typography::headline, &Palette::textPrimary, this));
    titleRow->addStretch(1);
    value_ = themedLabel(QString(), Theme::Typography::body, &Palette::textSecondary, this);
    titleRow->addWidget(value_);
    column->addLayout(titleRow);

    auto* sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(8);
    sliderRow->addWidget(levelSymbol(lowSymbol, this));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(lower, upper);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setAccessibleName(qTranslated(title));
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(levelSymbol(highSymbol, this));
    column->addLayout(sliderRow);

    caption_ = themedLabel(QString(), Theme::Typography::caption, &Palette::textTertiary, this);
    caption_->setWordWrap(true);
    caption_->hide();
    column->addWidget(caption_);

    // onChange_ comes first so that the commit finds the new value in place. Dragging from 1
    // through 2 to 3 calls onChange_ twice and onCommit_ once, on release; an arrow key calls both
    // at once.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        onChange_(value);
        // A keyboard or wheel step never presses the slider: it is a whole adjustment.
        if (!slider_->isSliderDown()) {
            onCommit_();
        }
    });
    connect(slider_, &QSlider::sliderReleased, this, [this] { onCommit_(); });
    setAccessibleName(qTranslated(title));
}

// Can be called in the middle of a drag: the texts and the enabled state are updated, but the
// handle stays under the user's pointer.
void LightsLevelSlider::show(const Shown& shown) {
    value_->setText(qText(shown.valueText));
    slider_->setAccessibleDescription(qText(shown.valueText));
    if (!slider_->isSliderDown()) {
        // What the caller holds, not a move of the user's.
        const QSignalBlocker quiet(slider_);
        // Unblocked, this would run onChange_ and, with the handle up, onCommit_, so a mere
        // refresh would start a write. QSlider clamps the value to its range, while the value text
        // is shown as given.
        slider_->setValue(shown.value);
    }
    setEnabled(shown.isEnabled);
    if (shown.isEnabled) {
        setGraphicsEffect(nullptr);
    } else if (graphicsEffect() == nullptr) {
        auto* dimming = new QGraphicsOpacityEffect(this);
        dimming->setOpacity(levelDisabledOpacity);
        setGraphicsEffect(dimming);
    }
    caption_->setText(shown.caption ? qText(*shown.caption) : QString());
    caption_->setVisible(shown.caption.has_value());
}

QLabel* LightsLevelSlider::caption() const {
    // Checks the caption's own flag, so it also works before the slider is on screen.
    return caption_->isHidden() ? nullptr : caption_;
}

} // namespace kestrune

#include "moc_LightsLevelSlider.cpp"
