/*
 * Builds text labels, symbols and stepping marks that take their colours from the theme. The label
 * functions create a QLabel without a parent and pass it through shared set-up, where setLabelTone
 * ties its palette to ThemeNotifier. The painted widgets hold no colour: they ask for it in their
 * paint routine, so the notifier just has to trigger an update. Stepping marks also listen to
 * WidgetSight, which starts and stops their timer.
 */
#include "VeskUI/Design/Views/Indicators.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/WidgetSight.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <numbers>

namespace kestrune {

namespace {

// Serves both as the number of lines drawn and as the frame count, so one turn takes 8 steps of
// 100 ms, or 0.8 seconds.
constexpr int spokes = 8;
constexpr std::chrono::milliseconds spinnerStep{100};

class OneLineLabel final : public QLabel {
public:
    OneLineLabel(const QString& text, Qt::TextElideMode elide)
        : QLabel(text)
        , elide_(elide) {}
    // A minimum width of 0 lets a layout squeeze the label below its text width; the height stays
    // that of the text.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        // Cutting on the right goes through elidedAtWord, while the other modes use Qt's own
        // elision. Either way text() keeps the full string, so a wider label shows more again.
        painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
                         elide_ == Qt::ElideRight
                             ? elidedAtWord(text(), font(), width())
                             : QFontMetricsF(font()).elidedText(text(), elide_, width()));
    }

private:
    Qt::TextElideMode elide_;
};

class WrappingLabel final : public QLabel {
public:
    explicit WrappingLabel(const QString& text)
        : QLabel(text) {
        setWordWrap(true);
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    // As tall as its lines at the width it has, not at the width Qt would guess for it.
    QSize sizeHint() const override {
        const QSize guessed = QLabel::sizeHint();
        // Before the first layout the width can be 0, and then Qt's guess is the best there is.
        return width() > 0 ? QSize(guessed.width(), heightForWidth(width())) : guessed;
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const int needed = heightForWidth(width());
        // Setting the minimum height can cause another resize. The comparison ends that round once
        // the height matches, and the test against 0 skips the -1 Qt returns when height does not
        // depend on width.
        if (needed > 0 && needed != minimumHeight()) {
            setMinimumHeight(needed);
        }
    }
};

} // namespace

QLabel* plainLabel(const QString& text, const Theme::TextStyle& style, const Tone& tone, QWidget* owner) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontOf(style, owner));
    QPalette colours = label->palette();
    // The tone is read here once and no connection is made, so a later theme change leaves this
    // label as it is.
    colours.setColor(QPalette::WindowText, colorOf(tone));
    label->setPalette(colours);
    return label;
}

QLabel* themedLabel(const QString& text, const Theme::TextStyle& style, ToneSource tone, QWidget* owner) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    // Inside a button a label would otherwise take the button's text colour, not its own tone.
    label->setForegroundRole(QPalette::WindowText);
    label->setFont(fontOf(style, owner));
    setLabelTone(label, tone);
    return label;
}

namespace {

// A label that gives its width to its neighbours, in the style and tone.
QLabel* yieldingLabel(QLabel* label, const Theme::TextStyle& style, ToneSource tone, QWidget* owner) {
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::WindowText);
    label->setFont(fontOf(style, owner));
    // Ignored makes the layout disregard the hinted width and hand the label whatever space is
    // left.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setLabelTone(label, tone);
    return label;
}

} // namespace

QLabel* oneLineLabel(const QString& text, const Theme::TextStyle& style, ToneSource tone, QWidget* owner,
                     Qt::TextElideMode elide) {
    return yieldingLabel(new OneLineLabel(text, elide), style, tone, owner);
}

QLabel* wrappingLabel(const QString& text, const Theme::TextStyle& style, ToneSource tone, QWidget* owner) {
    return yieldingLabel(new WrappingLabel(text), style, tone, owner);
}

void setLabelTone(QLabel* label, ToneSource tone) {
    // The tone is a source that is called again at each theme change, not a colour. Starting from
    // the label's present palette keeps its other colours.
    const auto apply = [label, tone] {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, colorOf(tone()));
        label->setPalette(colours);
    };
    apply();
    // One connection per label: a new tone replaces the one it followed.
    QObject::disconnect(&ThemeNotifier::shared(), &ThemeNotifier::changed, label, nullptr);
    // The label is the connection's context, so Qt drops the connection with the label and the
    // captured pointer is not used after that.
    QObject::connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, label, apply);
}

SymbolMark::SymbolMark(std::string symbolName, double size, ToneSource tone, QWidget* parent)
    : QWidget(parent)
    , symbolName_(std::move(symbolName))
    , size_(size)
    , tone_(tone) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName({});
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void SymbolMark::setTone(ToneSource tone) {
    tone_ = tone;
    update();
}

void SymbolMark::setSymbolName(std::string symbolName) {
    symbolName_ = std::move(symbolName);
    update();
}

QSize SymbolMark::sizeHint() const {
    // Rounded up so that a fractional size is not clipped: 15.2 asks for 16 pixels.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void SymbolMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSymbol(painter, rect(), symbolName_, size_, colorOf(tone_()));
}

SteppedIndicator::SteppedIndicator(double size, int frameCount, std::chrono::milliseconds interval,
                                   QWidget* parent)
    : QWidget(parent)
    , size_(size)
    , frameCount_(frameCount)
    , timer_(new QTimer(this))
    , sight_(new WidgetSight(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    timer_->setInterval(interval);
    connect(timer_, &QTimer::timeout, this, [this] {
        // The frame wraps to 0 after the last, so with 8 frames 7 is followed by 0. The remainder
        // needs a frame count above 0.
        frame_ = (frame_ + 1) % frameCount_;
        update();
    });
    connect(sight_, &WidgetSight::sightChanged, this, &SteppedIndicator::followSight);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

bool SteppedIndicator::isStepping() const {
    return timer_->isActive();
}

QSize SteppedIndicator::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void SteppedIndicator::followSight() {
    // Whether animations are instant is read here, when sight changes, and not at each tick.
    // Stopping leaves the frame where it was; the next start sets it back to 0.
    if (sight_->isSeen() && !Animations::areInstant()) {
        frame_ = 0;
        timer_->start();
    } else {
        timer_->stop();
    }
    update();
}

ActivitySpinner::ActivitySpinner(double size, QWidget* parent)
    : SteppedIndicator(size, spokes, spinnerStep, parent) {}

void ActivitySpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double outer = side / 2;
    const double inner = outer * 0.45;
    // The floor of 1.5 keeps small spinners visible: a side of 22 gives 2, and any side under 16.5
    // gets 1.5.
    const double thickness = std::max(1.5, side / 11);
    painter.translate(QRectF(rect()).center());
    const Tone tone = Palette::textSecondary();
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // The newest spoke is the darkest; the others fade behind it.
        const int age = (frame() - spoke + spokes) % spokes;
        // Age counts steps since a spoke was the newest; adding the spoke count first keeps the
        // remainder from being negative. At frame 2, spoke 7 has age 3 and an opacity of about
        // 0.66, and the oldest, age 7, still has 0.2.
        QPen pen(colorOf(tone, 1.0 - 0.8 * age / (spokes - 1)), thickness, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // The quarter turn taken off puts spoke 0 at the top. As y grows downwards, rising spoke
        // numbers run clockwise.
        const double angle = 2 * std::numbers::pi * spoke / spokes - std::numbers::pi / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        // Round caps add half the thickness at both ends, so the line is shortened by that much to
        // stay between the inner and outer radius.
        painter.drawLine(direction * (inner + thickness / 2), direction * (outer - thickness / 2));
    }
}

} // namespace kestrune

#include "moc_Indicators.cpp"
