/*
 * Builds the cards that the heads-up panels hold and paints their small parts: symbols, a tinted
 * disc and a level meter. The knob and battery cards read their argument once, in the constructor,
 * and lay it out as a symbol over text. The dictation card subscribes to its model instead, and
 * each state goes through present(), which updates the existing parts in place. Child widgets
 * belong to their card through Qt's parenting, so the pointers kept to them are not deleted by
 * hand.
 */
#include "Kestrune/Floating/HeadsUpViews.hpp"

#include "VeskRules/Battery/BatteryRules.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Kit.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrune {

namespace {

// Each row is keyed by the Portuguese text and gives the English, then the Spanish. A translation
// keeps as many %@ places as its key, so that the same arguments fit.
constexpr TranslationEntry headsUpViewsRows[] = {
    {HeadsUpStrings::batteryLow, {"Keyboard battery low", "Batería del teclado baja"}},
    {HeadsUpStrings::batteryLeft, {"%@ left", "%@ restantes"}},
    {HeadsUpStrings::keyGuide, {"Key guide", "Guía de teclas"}},
    {HeadsUpStrings::noFrontmostApp, {"No app in front", "Ninguna app en primer plano"}},
    {HeadsUpStrings::profile, {"%@ profile", "Perfil %@"}},
    {HeadsUpStrings::originalKnob, {"Original knob", "Perilla original"}},
    {HeadsUpStrings::knob, {"Knob", "Perilla"}},
    {HeadsUpStrings::noKeysSet,
     {"No key is set up in this profile", "Ninguna tecla configurada en este perfil"}},
    {HeadsUpStrings::position, {"%@ of %@", "%@ de %@"}},
};

// One system symbol drawn from the icon font at a fixed height.
class Symbol final : public QWidget {
public:
    // The tone is kept as a function and called at each paint, so the symbol is not tied to the
    // colour that held when it was built. The name is kept as an own copy for the same later use.
    Symbol(std::string symbolName, double pixelSize, double height, Tone (*tone)(), QWidget* parent)
        : QWidget(parent)
        , symbolName_(std::move(symbolName))
        , pixelSize_(pixelSize)
        , tone_(tone) {
        setFixedHeight(static_cast<int>(height));
        // With the height as the least width, the symbol has at least a square to be drawn in.
        setMinimumWidth(static_cast<int>(height));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        drawSymbol(painter, rect(), symbolName_, pixelSize_, colorOf(tone_()));
    }

private:
    std::string symbolName_;
    double pixelSize_;
    Tone (*tone_)();
};

QLabel* line(const QString& text, const Theme::TextStyle& style, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Left to itself, QLabel guesses whether a text is markup; plain text shows titles and details
    // exactly as they come.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(fontOf(style, parent));
    return label;
}

void colour(QLabel* label, const Tone& tone) {
    QPalette palette = label->palette();
    // Changes only the role QLabel draws its text with. The colour is worked out at this call and
    // then stays in the label's palette.
    palette.setColor(QPalette::WindowText, colorOf(tone));
    label->setPalette(palette);
}

// The stack of the knob and battery cards: symbol over text, padded, never narrower than its
// minimum, growing with long text rather than wrapping it.
QVBoxLayout* cardStack(FloatingCard* card, QSize minimum) {
    // The minimum given is that of the visible card, so the shadow margin is added on both sides:
    // 208 by 112 becomes 268 by 172. FloatingCard::sizeHint() then keeps the panel from being
    // placed any smaller.
    card->setMinimumSize(minimum + QSize(2 * FloatingCard::shadowMargin, 2 * FloatingCard::shadowMargin));
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(card->contentsMargins() + QMargins(24, 0, 24, 0));
    stack->setSpacing(8);
    stack->setAlignment(Qt::AlignCenter);
    return stack;
}

} // namespace

TranslationTable HeadsUpStrings::table() {
    return headsUpViewsRows;
}

KnobHUDView::KnobHUDView(const KnobMode& mode, QWidget* parent)
    : FloatingCard(26, shadowMargin, parent) {
    auto* stack = cardStack(this, {208, 112});
    stack->addWidget(
        new Symbol(std::string(mode.function.symbolName()), 36, 44, &Palette::accentBright, this));
    title_ = line(qText(mode.function.title()), Theme::Typography::title, this);
    colour(title_, Palette::textPrimary());
    stack->addWidget(title_);
    // The title on screen is the function's name alone; the accessible name sets it in a phrase
    // that says it is the knob's mode, which the symbol cannot tell a screen reader.
    setAccessibleName(qText(L10n::tr(HeadsUpStrings::knobMode, mode.function.title())));
}

QString KnobHUDView::title() const {
    return title_->text();
}

BatteryHUDView::BatteryHUDView(const BatteryReading& reading, QWidget* parent)
    : FloatingCard(26, shadowMargin, parent) {
    auto* stack = cardStack(this, {244, 124});
    stack->addWidget(new Symbol(std::string(BatteryRules::symbolName(reading.percent, reading.isCharging)),
                                40, 48, &Palette::warning, this));
    // An inner stack gives the two lines a gap of 2 instead of the 8 between symbol and text, so
    // they read as a pair.
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    title_ = line(qText(L10n::tr(HeadsUpStrings::batteryLow)), Theme::Typography::title, this);
    colour(title_, Palette::textPrimary());
    subtitle_ = line(qText(L10n::tr(HeadsUpStrings::batteryLeft, BatteryRules::percentText(reading.percent))),
                     Theme::Typography::body, this);
    colour(subtitle_, Palette::textSecondary());
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    stack->addLayout(texts);
    // Joins both lines, so that a screen reader gets the warning and the charge left as one name.
    setAccessibleName(title_->text() + QStringLiteral(", ") + subtitle_->text());
}

QString BatteryHUDView::title() const {
    return title_->text();
}

QString BatteryHUDView::subtitle() const {
    return subtitle_->text();
}

// The phase's symbol in a tinted circle.
class DictationHUDView::Glyph final : public QWidget {
public:
    explicit Glyph(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(56, 56);
    }
    void setPhase(const DictationPhase& phase) {
        // The phase is only stored here; symbol and tint are chosen in look() when the repaint
        // comes.
        phase_ = phase;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // One tone serves both layers: the disc at 0.18 opacity and the symbol over it in full.
        const auto [symbol, tint] = look();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorOf(tint, 0.18));
        painter.drawEllipse(QRectF(rect()));
        drawSymbol(painter, rect(), symbol, 28, colorOf(tint));
    }

private:
    std::pair<std::string_view, Tone> look() const {
        switch (phase_.kind()) {
        case DictationPhase::Kind::requestingPermission:
            return {"lock.shield", Palette::accentBright()};
        case DictationPhase::Kind::finalizing:
            return {"waveform", Palette::accentBright()};
        case DictationPhase::Kind::inserting:
            return {"text.cursor", Palette::accentBright()};
        case DictationPhase::Kind::failed:
            // A failed phase must carry a failure, as it is dereferenced here. The kind
            // permissionsGranted gets a tick in the positive tone, and other kinds get the warning
            // triangle.
            return phase_.failure()->kind() == DictationFailure::Kind::permissionsGranted
                       ? std::pair<std::string_view, Tone>{"checkmark.circle.fill", Palette::positive()}
                       : std::pair<std::string_view, Tone>{"exclamationmark.triangle.fill",
                                                           Palette::warning()};
        // Both kinds leave the switch for the microphone below. Without a default, compilers can
        // warn when a new kind is not handled.
        case DictationPhase::Kind::idle:
        case DictationPhase::Kind::listening:
            break;
        }
        return {"mic.fill", Palette::danger()};
    }

    DictationPhase phase_ = DictationPhase::idle();
};

// The microphone's level as a row of bars, tallest in the middle.
class DictationHUDView::LevelMeter final : public QWidget {
public:
    explicit LevelMeter(QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(28);
    }
    void setLevel(double level) {
        // A level above 1 would make the middle bars taller than the widget.
        level_ = std::clamp(level, 0.0, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // An odd count puts one bar exactly in the middle: bar 20 lies at 20.5 / 41 = 0.5, where
        // the sine is 1.
        constexpr int bars = 41;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double step = width() / static_cast<double>(bars);
        for (int bar = 0; bar < bars; ++bar) {
            // The squared sine falls from 1 in the middle to almost 0 at the ends. With a height
            // of 28 and a level of 0.5, the middle bar is 14 high, bar 10 about 7, and the outer
            // ones stay at the floor of 3, so silence still shows a row of dots.
            const double weight = std::pow(std::sin(M_PI * (bar + 0.5) / bars), 2);
            const double barHeight = std::max(3.0, height() * weight * level_);
            // Each bar takes the middle 60 % of its step, centred vertically. At a width of 410
            // the step is 10 and the first bar runs from 2 to 8; its corner radius of 3 is half
            // its width, which rounds the ends fully.
            const QRectF shape(bar * step + step * 0.2, (height() - barHeight) / 2, step * 0.6, barHeight);
            painter.fillPath(roundedPath(shape, step * 0.3), colorOf(Palette::danger(), 0.85));
        }
    }

private:
    double level_ = 0;
};

DictationHUDView::DictationHUDView(DictationHUDModel& model, QWidget* parent)
    : FloatingCard(24, shadowMargin, parent)
    , glyph_(new Glyph(this))
    , heading_(line({}, Theme::Typography::title, this))
    , detail_(line({}, Theme::Typography::body, this))
    , meter_(new LevelMeter(this)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(contentsMargins() + QMargins(24, 22, 24, 22));
    stack->setSpacing(10);
    stack->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    stack->addWidget(glyph_, 0, Qt::AlignHCenter);
    colour(heading_, Palette::textPrimary());
    colour(detail_, Palette::textSecondary());
    // This card has a fixed size, so a long detail has to wrap downwards instead of widening it as
    // in the knob and battery cards.
    detail_->setWordWrap(true);
    stack->addWidget(heading_);
    stack->addWidget(detail_);
    stack->addWidget(meter_);
    // Fills the card with the current state first, so it does not depend on a change arriving to
    // show something. The observer uses this view, so its subscription is kept as a member beside
    // the parts it updates.
    present(model.state());
    subscription_ = model.observe([this](const DictationState& state) { present(state); });
}

QSize DictationHUDView::sizeHint() const {
    // The same size that FloatingPlacement::dictationFrame() gives the panel; the two must agree.
    // Being fixed, it keeps a change of text or a hidden meter from making the card ask for
    // another size.
    return {452, 340};
}

QString DictationHUDView::heading() const {
    return heading_->text();
}

QString DictationHUDView::detail() const {
    return detail_->text();
}

void DictationHUDView::present(const DictationState& state) {
    glyph_->setPhase(state.phase);
    heading_->setText(qText(state.title()));
    detail_->setText(qText(state.detail()));
    // Outside listening the meter gives up its place in the stack. It comes last and the stack is
    // aligned to the top, so the lines above it do not move.
    meter_->setVisible(state.isListening());
    meter_->setLevel(state.level);
    setAccessibleName(heading_->text());
}

} // namespace kestrune
