/*
 * Shows the lights store's draft as a set of controls and sends user input back to the store.
 * Input goes through callbacks into the store's setters and applyNow(); the display comes the
 * other way, from observers of the draft and of the writing flag into refresh(), which works
 * everything out again from the store. The brightness slider subscribes on its own, so the card's
 * refresh() leaves it alone. Both constructors that subscribe build their widgets first, then call
 * refresh() once, then start observing.
 */
#include "VeskUI/Lights/Views/LightsControlsCard.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Lights/LightsControls.hpp"
#include "VeskUI/Lights/LightsStore.hpp"
#include "VeskUI/Lights/Views/LightsInfoViews.hpp"
#include "VeskUI/Lights/Views/LightsLevelSlider.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"

#include <QConicalGradient>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double swatchDiameter = 22;
constexpr double swatchMargin = 2;
constexpr double swatchDisabledOpacity = 0.4;
constexpr double controlsSpinnerSize = 14;
// Tight enough that the swatch row stays inside the card at the window's smallest size.
constexpr int controlsCardPadding = 12, controlsCardSpacing = 8;

// What the card shows when there is no draft.
LightsSettings controlsSettings(const std::optional<LightsSettings>& draft) {
    // Falls back to the off effect with default values, so callers can read an effect ID and
    // levels without testing for a draft.
    return draft ? *draft : LightsSettings{LightEffectCatalog::offID, LightEffectSettings::fallback()};
}

// A colour ID with a fill of its own gives a solid brush; one without gets the gradient sweep
// around the circle's centre.
QBrush swatchBrush(int colorID, const QRectF& circle) {
    if (const std::optional<Tone> hue = LightSwatch::fill(colorID)) {
        return colorOf(*hue);
    }
    // Qt's conical gradient runs counter-clockwise from its angle; the swatch runs clockwise from 0.
    QConicalGradient around(circle.center(), 0);
    const auto& stops = LightSwatch::gradientStops();
    for (std::size_t index = 0; index < stops.size(); ++index) {
        // Positions run backwards to turn the sweep clockwise: five stops would land at 1, 0.75,
        // 0.5, 0.25 and 0. The list needs at least two stops, since the divisor is its size less
        // one.
        around.setColorAt(1 - static_cast<double>(index) / (stops.size() - 1), colorOf(stops[index]));
    }
    return around;
}

// The opacity counts only when the effect is created: a widget that is already faded keeps the
// effect it has, so repeated refreshes don't build new ones. Clearing the effect also deletes it,
// because the widget owns it.
void setFaded(QWidget* widget, bool isFaded, double opacity) {
    if (!isFaded) {
        widget->setGraphicsEffect(nullptr);
    } else if (widget->graphicsEffect() == nullptr) {
        auto* fading = new QGraphicsOpacityEffect(widget);
        fading->setOpacity(opacity);
        widget->setGraphicsEffect(fading);
    }
}

// Brightness has no caption, unlike speed: where the effect doesn't take it, the slider is just
// disabled.
LightsLevelSlider::Shown brightnessShown(const std::optional<LightsSettings>& draft) {
    const LightsSettings settings = controlsSettings(draft);
    const std::optional<LightEffectInfo> effect = LightEffectCatalog::effect(settings.effectID);
    const int brightness = settings.values.brightness();
    return {LightsEditing::brightnessLabel(brightness), brightness, LightsControls::of(effect).brightness,
            std::nullopt};
}

} // namespace

LightColorSwatch::LightColorSwatch(int colorID, const QString& name, QWidget* parent)
    : LightsChoiceButton(parent)
    , colorID_(colorID) {
    setCircular(true);
    setFixedSize(sizeHint());
    setToolTip(plainToolTip(name));
    setAccessibleName(qText(L10n::tr("Cor: %@", name.toStdString())));
}

QSize LightColorSwatch::sizeHint() const {
    // 22 for the disc plus 2 on both sides makes a 26 pixel square, which the constructor fixes as
    // the widget's size.
    const int side = static_cast<int>(swatchDiameter + 2 * swatchMargin);
    return {side, side};
}

void LightColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps antialiased edges inside the widget. In a 26 pixel square the
    // outer circle is 25 across and the disc 21, which leaves a band for the selection ring.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF circle = outer.adjusted(swatchMargin, swatchMargin, -swatchMargin, -swatchMargin);
    QPainterPath disc;
    disc.addEllipse(circle);
    painter.fillPath(disc, swatchBrush(colorID_, circle));
    strokeInside(painter, disc, colorOf(Palette::stroke()), 1);
    // The ring follows the checked state, which LightColorPicker::show() sets; a click alone
    // doesn't draw it.
    if (isChecked()) {
        QPainterPath ring;
        ring.addEllipse(outer);
        strokeInside(painter, ring, colorOf(Palette::accentBright()), 2);
    }
}

LightColorPicker::LightColorPicker(std::function<void(int)> onSelect, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const LightColorInfo& color : LightColorInfo::all()) {
        auto* swatch = new LightColorSwatch(color.id, qText(color.name), this);
        // The ID is copied into the lambda, as the loop's reference is gone by the time of a
        // click. The lambda holds its own copy of onSelect too.
        connect(swatch, &QAbstractButton::clicked, this, [onSelect, id = color.id] { onSelect(id); });
        row->addWidget(swatch);
        swatches_.push_back(swatch);
    }
    row->addStretch(1);
    setAccessibleName(qTranslated("Cor"));
}

// Takes the place of QWidget::show() for callers of this class, since the same name hides the
// inherited one.
void LightColorPicker::show(int selection, bool isEnabled) {
    setEnabled(isEnabled);
    setFaded(this, !isEnabled, swatchDisabledOpacity);
    for (LightColorSwatch* swatch : swatches_) {
        // Every swatch is set on each call, so the earlier selection is cleared along with marking
        // the new one. An ID that matches no swatch leaves the row unmarked.
        swatch->setChecked(isEnabled && swatch->colorID() == selection);
    }
}

// The slider's callbacks use lights_ through this, and lights_ is declared, and so bound, before
// slider_. Steps go to setBrightness(), a finished adjustment to applyNow().
LightsBrightnessSlider::LightsBrightnessSlider(LightsStore& lights, QWidget* parent)
    : QWidget(parent)
    , lights_(lights)
    , slider_(new LightsLevelSlider(
          "Brilho", LightEffectSettings::brightnessRange.lower, LightEffectSettings::brightnessRange.upper,
          "light.min", "light.max", [this](int value) { lights_.setBrightness(value); },
          [this] { lights_.applyNow(); }, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(slider_);
    refresh();
    subscriptions_.push_back(lights_.draft().observe([this](const auto&) { refresh(); }));
}

void LightsBrightnessSlider::refresh() {
    // Runs after the slider's own changes too, once they reach the draft.
    // LightsLevelSlider::show() blocks the slider's signals while it sets the value, so this
    // doesn't loop back into setBrightness().
    slider_->show(brightnessShown(lights_.draft().value()));
}

LightsControlsCard::LightsControlsCard(LightsStore& lights, QWidget* parent)
    : Card(controlsCardPadding, parent)
    , lights_(lights) {
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(controlsCardSpacing);

    headerRow_ = new QWidget(this);
    auto* header = new QHBoxLayout(headerRow_);
    header->setContentsMargins(0, 0, 0, 0);
    writing_ = new ActivitySpinner(controlsSpinnerSize, headerRow_);
    writing_->setToolTip(plainToolTip(qTranslated("Gravando…")));
    writing_->setAccessibleName(qTranslated("Gravando…"));
    QSizePolicy keepsPlace = writing_->sizePolicy();
    // The hidden spinner still takes up its room, so the title doesn't change width, and perhaps
    // its elision, whenever a write starts or ends.
    keepsPlace.setRetainSizeWhenHidden(true);
    writing_->setSizePolicy(keepsPlace);
    header->addWidget(writing_);
    column->addWidget(headerRow_);

    noteRow_ = new QWidget(this);
    auto* noteLine = new QHBoxLayout(noteRow_);
    noteLine->setContentsMargins(0, 0, 0, 0);
    noteLine->setSpacing(8);
    noteLine->addWidget(
        new SymbolMark("info.circle", Theme::Typography::caption.size, &Palette::textSecondary, noteRow_), 0,
        Qt::AlignTop);
    note_ = themedLabel(QString(), Theme::Typography::caption, &Palette::textSecondary, noteRow_);
    note_->setWordWrap(true);
    noteLine->addWidget(note_, 1);
    column->addWidget(noteRow_);

    // Observes the draft itself, which is why refresh() has no line for it.
    brightness_ = new LightsBrightnessSlider(lights_, this);
    column->addWidget(brightness_);
    speed_ = new LightsLevelSlider(
        "Velocidade", LightEffectSettings::speedRange.lower, LightEffectSettings::speedRange.upper,
        "tortoise", "hare", [this](int value) { lights_.setSpeed(value); }, [this] { lights_.applyNow(); },
        this);
    column->addWidget(speed_);

    colorSection_ = new QWidget(this);
    auto* colorColumn = new QVBoxLayout(colorSection_);
    colorColumn->setContentsMargins(0, 0, 0, 0);
    colorColumn->setSpacing(8);
    colorTitle_ =
        themedLabel(qTranslated("Cor"), Theme::Typography::headline, &Palette::textPrimary, colorSection_);
    colorColumn->addWidget(colorTitle_);
    colors_ = new LightColorPicker(
        [this](int id) {
            // The colour must be in the store before applyNow(), or the write would go out without
            // it.
            lights_.setColor(id);
            lights_.applyNow();
        },
        colorSection_);
    colorColumn->addWidget(colors_);
    noColor_ = themedLabel(qTranslated(rawValue(LightsText::noColor)), Theme::Typography::caption,
                           &Palette::textTertiary, colorSection_);
    colorColumn->addWidget(noColor_);
    column->addWidget(colorSection_);
    column->addStretch(1);

    // Has to come after all the widgets are built, since it touches nearly all of them without
    // null tests. It also creates header_, which title() relies on.
    refresh();
    subscriptions_.push_back(lights_.draft().observe([this](const auto&) { refresh(); }));
    // A write starting or ending changes the spinner alone, but the whole refresh is run for it;
    // the header survives because its title is the same.
    subscriptions_.push_back(lights_.isApplying().observe([this](const auto&) { refresh(); }));
}

void LightsControlsCard::refresh() {
    const std::optional<LightsSettings>& draft = lights_.draft().value();
    const LightsSettings settings = controlsSettings(draft);
    const std::optional<LightEffectInfo> effect = LightEffectCatalog::effect(settings.effectID);
    const LightsControls controls = LightsControls::of(effect);
    const LightEffectSettings& values = settings.values;

    // The draft is tested as well as the effect: without a draft the settings name the off effect,
    // and its name would otherwise appear as if it had been chosen.
    const std::string title = draft && effect ? effect->name : L10n::tr("Efeito desconhecido");
    // The header is rebuilt only for a new title, so a slider step doesn't destroy the info button
    // while its popover may be in use. The null test makes the first run build it whatever the
    // title is.
    if (title != shownTitle_ || header_ == nullptr) {
        shownTitle_ = title;
        // Deleting the old header also takes it out of the row's layout. A label obtained earlier
        // from title() dangles from here on.
        delete header_;
        header_ = new LightsLabelWithInfo(title, L10n::tr(rawValue(LightsText::effectsHelp)),
                                          Theme::Typography::title, headerRow_);
        // Index 0 puts the header before the spinner, and the stretch of 1 gives it the remaining
        // width.
        static_cast<QHBoxLayout*>(headerRow_->layout())->insertWidget(0, header_, 1);
    }
    writing_->setVisible(lights_.isApplying().value());

    noteRow_->setVisible(controls.note.has_value());
    if (controls.note) {
        note_->setText(qTranslated(rawValue(LightsControls::noteText(*controls.note))));
    }
    // A note already explains why the controls are off, so the captions about missing speed or
    // colour are held back beside one. An effect without speed shows the caption if it has no
    // note, and just a disabled slider if it has one.
    const bool editableWithoutNote = !controls.note.has_value();
    speed_->show({LightsEditing::speedLabel(values.speed()), values.speed(), controls.speed,
                  !controls.speed && editableWithoutNote
                      ? std::optional(L10n::tr(rawValue(LightsText::noSpeed)))
                      : std::nullopt});
    // The stored colour ID is passed even when the effect takes no colour; the picker then marks
    // none.
    colors_->show(values.colorID(), controls.color);
    // The section's title dims with its swatches, as a slider's title does with its track.
    setFaded(colorTitle_, !controls.color, swatchDisabledOpacity);
    noColor_->setVisible(!controls.color && editableWithoutNote);
}

QLabel* LightsControlsCard::title() const {
    // Valid until a refresh changes the title, so callers should fetch it again rather than keep
    // it.
    return header_->title();
}

QLabel* LightsControlsCard::note() const {
    // isHidden() looks at the row's own flag, so the answer is right even before the card is on
    // screen, when isVisible() would be false.
    return noteRow_->isHidden() ? nullptr : note_;
}

LightsLevelSlider* LightsControlsCard::brightness() const {
    return brightness_->slider();
}

QLabel* LightsControlsCard::noColorCaption() const {
    // Tests the label's own hidden flag, as note() does with its row.
    return noColor_->isHidden() ? nullptr : noColor_;
}

} // namespace kestrune

#include "moc_LightsControlsCard.cpp"
