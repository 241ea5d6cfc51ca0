/*
 * Draws the grid of effect cards and turns hovers and clicks on them into calls on the lights
 * store. The cards hold no truth of their own: store changes run a refresh, which updates the
 * existing buttons or rebuilds them, then measures the names and lays the grid out again. A click
 * only calls the store; the mark moves when the store's draft comes back through that refresh. The
 * height reported to the parent layout and the real placement share the same column, cell and
 * height calculations, so they must stay in step.
 */
#include "VeskUI/Lights/Views/LightEffectGrid.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/LightsStore.hpp"
#include "VeskUI/Lights/LightsText.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr int effectCardMinimumWidth = 88;
constexpr int effectCardMaximumWidth = 130;
constexpr int effectCardHeight = 44;
constexpr int effectGridSpacing = 8;
constexpr int effectHintSpacing = 12;
constexpr int effectCardPadding = 4;
constexpr int effectNameMostLines = 2;
constexpr double effectSymbolSize = 18;
constexpr double effectSpinnerSize = 16;

// The per-key card explains itself with a help text in place of its name; setCard reuses that text
// as the accessible description.
QString effectTooltip(const LightEffectInfo& effect) {
    return effect.needsKeyColors ? qTranslated(rawValue(LightsText::perKeyHelp)) : qText(effect.name);
}

} // namespace

// onHover is called without a check on every enter and leave, so it must not be empty. The spinner
// has to exist before setCard runs, because setCard sets its visibility.
LightEffectCardButton::LightEffectCardButton(LightEffectCard card, std::function<void(bool)> onHover,
                                             QWidget* parent)
    : LightsChoiceButton(parent)
    , onHover_(std::move(onHover))
    , spinner_(new ActivitySpinner(effectSpinnerSize, this)) {
    // Keeps hover and clicks going to the card when the pointer is over the spinner.
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCard(card);
}

void LightEffectCardButton::setCard(const LightEffectCard& card) {
    card_ = card;
    setChecked(card_.isInUse);
    setToolTip(plainToolTip(effectTooltip(card_.effect)));
    setAccessibleName(qText(L10n::tr("Efeito: %@", card_.effect.name)));
    setAccessibleDescription(card_.effect.needsKeyColors ? effectTooltip(card_.effect) : QString());
    spinner_->setVisible(card_.isWorking);
    update();
}

void LightEffectCardButton::enterEvent(QEnterEvent* event) {
    LightsChoiceButton::enterEvent(event);
    onHover_(true);
}

void LightEffectCardButton::leaveEvent(QEvent* event) {
    LightsChoiceButton::leaveEvent(event);
    onHover_(false);
}

// The weight follows the in-use state, so the same name can wrap differently once its card is
// chosen. Measuring and painting both take the font from here.
QFont LightEffectCardButton::nameFont() const {
    return fontOf(Theme::Typography::caption.weighted(card_.isInUse ? Theme::FontWeight::semibold
                                                                    : Theme::FontWeight::regular),
                  this);
}

FittedLines LightEffectCardButton::nameLinesAt(double width) const {
    return fitLines(qText(card_.effect.name), nameFont(), width - 2 * effectCardPadding, 1.0,
                    effectNameMostLines);
}

FittedLines LightEffectCardButton::shownName() const {
    return nameLinesAt(width());
}

// One line fits the base height of 44; each further line adds a line spacing rounded up. With a
// spacing of 14.3, two lines give 44 + 15 = 59. Zero lines count as one.
int LightEffectCardButton::heightFor(int nameLines) {
    const QFont font = fontOf(Theme::Typography::caption, nullptr);
    return effectCardHeight +
           std::max(0, nameLines - 1) * static_cast<int>(std::ceil(QFontMetricsF(font).lineSpacing()));
}

void LightEffectCardButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = roundedPath(frame, 12);
    const bool inUse = card_.isInUse;
    const QColor fill = inUse ? colorOf(Palette::accent(), 0.2)
                              : colorOf(controlState().isHovered ? Palette::fillPressed() : Palette::fill());
    painter.fillPath(shape, fill);
    strokeInside(painter, shape, inUse ? colorOf(Palette::accentBright(), 0.5) : colorOf(Palette::hairline()),
                 1);

    const FittedLines fitted = shownName();
    const QFontMetricsF metrics(fitted.font);
    // An empty name still takes one line's height, so its symbol sits level with those of one-line
    // neighbours.
    const double nameHeight =
        metrics.height() +
        static_cast<double>(std::max<qsizetype>(1, fitted.lines.size()) - 1) * metrics.lineSpacing();
    // Centres the 22-high symbol box, the gap of 4 and the name as one block. In a card 44 high
    // with a name 14 high, the block starts at (44 - 22 - 4 - 14) / 2 = 2.
    const double top = (height() - 22 - 4 - nameHeight) / 2;
    const QRectF symbol(0, top, width(), 22);
    if (card_.isWorking) {
        // The spinner is a child widget that paints itself, so it is only moved here. Its place
        // depends on how many lines the name takes.
        spinner_->move(static_cast<int>((width() - effectSpinnerSize) / 2),
                       static_cast<int>(symbol.center().y() - effectSpinnerSize / 2));
    } else {
        drawSymbol(painter, symbol, card_.effect.symbolName, effectSymbolSize,
                   colorOf(inUse ? Palette::accentBright() : Palette::textSecondary()));
    }
    painter.setFont(fitted.font);
    painter.setPen(colorOf(inUse ? Palette::textPrimary() : Palette::textSecondary()));
    double lineTop = symbol.bottom() + 4;
    for (const QString& line : fitted.lines) {
        painter.drawText(
            QRectF(effectCardPadding, lineTop, width() - 2 * effectCardPadding, metrics.height()),
            Qt::AlignCenter, line);
        lineTop += metrics.lineSpacing();
    }
}

LightEffectGrid::LightEffectGrid(KeyLightsStore& keyLights, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , hint_(themedLabel(qTranslated(rawValue(LightsText::setKeyColorsFirst)), Theme::Typography::caption,
                        &Palette::textSecondary, this)) {
    // The grid places the hint itself, so no layout gives it a parent: without one it would show
    // as a window of its own.
    hint_->setParent(this);
    setAccessibleName(qTranslated("Efeito"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    refresh();
    // Any of these may fire first: refresh ignores the value passed and reads all the state
    // afresh.
    subscriptions_.push_back(keyLights_.lights().draft().observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(keyLights_.lights().snapshot().observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(keyLights_.isWritingKeyColors().observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(keyLights_.perKeyChoiceWasEmpty.observe([this](const auto&) { refresh(); }));
}

void LightEffectGrid::refresh() {
    const std::optional<LightsSettings>& draft = keyLights_.lights().draft().value();
    std::vector<LightEffectCard> cards = LightEffectCard::offered(
        keyLights_.lights().effects(), draft ? std::optional(draft->effectID) : std::nullopt,
        keyLights_.isWritingKeyColors().value());
    // Compares effect ids in order only. While they match, the buttons are kept and just the
    // changed cards are updated, so a new mark or spinner doesn't destroy the button under the
    // pointer.
    const bool sameCards = std::ranges::equal(
        cards, shown_, {}, [](const LightEffectCard& card) { return card.effect.id; },
        [](const LightEffectCard& card) { return card.effect.id; });
    if (!sameCards) {
        for (LightEffectCardButton* button : buttons_) {
            delete button;
        }
        buttons_.clear();
        for (const LightEffectCard& card : cards) {
            auto* button = new LightEffectCardButton(
                card,
                [this, id = card.effect.id](bool isHovering) {
                    // The id captured here stays right because a button is reused only for the
                    // same effect id.
                    keyLights_.lights().setHovered(id, isHovering);
                },
                this);
            // Reads the card at click time, so the click uses what the latest setCard stored.
            connect(button, &QAbstractButton::clicked, this,
                    [this, button] { choose(button->card().effect); });
            button->show();
            buttons_.push_back(button);
        }
    } else {
        for (std::size_t index = 0; index < cards.size(); ++index) {
            if (buttons_[index]->card() != cards[index]) {
                buttons_[index]->setCard(cards[index]);
            }
        }
    }
    // cards is moved from here, so the loops above must be done with it. The column minimum must
    // be set before place, which derives its columns from it.
    shown_ = std::move(cards);
    columnMinimum_ = columnMinimumFor(shown_);
    hint_->setVisible(keyLights_.perKeyChoiceWasEmpty.value());
    // The wrapped names or the hint may have changed the height, so the parent layout is told. It
    // may leave the size as it is, and then no resize event comes, hence the direct call to place.
    updateGeometry();
    place();
}

void LightEffectGrid::choose(const LightEffectInfo& effect) {
    if (effect.needsKeyColors) {
        keyLights_.choosePerKeyMode();
        return;
    }
    keyLights_.perKeyChoiceWasEmpty.set(false);
    keyLights_.lights().choose(effect.id);
    // A chosen effect is written at once, without the pause slider moves get.
    keyLights_.lights().applyNow();
}

int LightEffectGrid::columnMinimumFor(const std::vector<LightEffectCard>& cards) const {
    // The name in use is semibold, the widest it gets.
    const QFont font = fontOf(Theme::Typography::caption.weighted(Theme::FontWeight::semibold), this);
    double widest = 0;
    for (const LightEffectCard& card : cards) {
        widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(qText(card.effect.name)));
    }
    // A widest name of 95.2 gives 96 + 8 = 104. No cards give the minimum of 88, and anything
    // above 130 is cut to 130, where the name wraps.
    return std::clamp(static_cast<int>(std::ceil(widest)) + 2 * effectCardPadding, effectCardMinimumWidth,
                      effectCardMaximumWidth);
}

// Adding one spacing to the width accounts for the last column having none after it. With a
// minimum of 88, a width of 300 gives 308 / 96 = 3 columns. A very narrow grid keeps one.
int LightEffectGrid::columnsFor(int width) const {
    // As many columns as fit, each no narrower than the longest name needs to be shown whole on
    // one line, up to the widest card: a long name costs a column, and the longest (as in Spanish)
    // take two lines.
    return std::max(1, (width + effectGridSpacing) / (columnMinimum_ + effectGridSpacing));
}

// Shares the width left after the gaps: 300 in 3 columns gives (300 - 16) / 3 = 94.67. Cells stop
// growing at 130, and the spare width then stays at the right.
double LightEffectGrid::cellWidthFor(int width) const {
    const int columns = columnsFor(width);
    return std::min<double>(effectCardMaximumWidth,
                            (width - (columns - 1) * effectGridSpacing) / static_cast<double>(columns));
}

// Every card of the grid as tall as the tallest: a name that wraps makes its whole grid a line taller.
int LightEffectGrid::cardHeightFor(double cellWidth) const {
    // Measures at the rounded width because place gives the buttons whole-pixel widths; a name
    // could wrap differently at the fractional one.
    qsizetype lines = 1;
    for (const LightEffectCardButton* button : buttons_) {
        lines = std::max(lines, button->nameLinesAt(std::round(cellWidth)).lines.size());
    }
    return LightEffectCardButton::heightFor(static_cast<int>(lines));
}

int LightEffectGrid::heightForWidth(int width) const {
    const int count = static_cast<int>(buttons_.size());
    const int columns = columnsFor(width);
    // Rounds up: 7 cards in 3 columns make 9 / 3 = 3 rows. No cards make no rows and no height.
    const int rows = (count + columns - 1) / columns;
    int height = rows * cardHeightFor(cellWidthFor(width)) + std::max(0, rows - 1) * effectGridSpacing;
    // isHidden tells whether the hint itself is switched off. isVisible would also be false while
    // the grid is not yet on screen, and the hint's room would be missed.
    if (!hint_->isHidden()) {
        height += effectHintSpacing + hint_->sizeHint().height();
    }
    return height;
}

QSize LightEffectGrid::sizeHint() const {
    // Room for five of the widest cards, 682 in all; shorter names fit more columns into it.
    const int width = 5 * effectCardMaximumWidth + 4 * effectGridSpacing;
    return {width, heightForWidth(width)};
}

void LightEffectGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void LightEffectGrid::place() {
    const int columns = columnsFor(width());
    const double cell = cellWidthFor(width());
    const int cardHeight = cardHeightFor(cell);
    int bottom = 0;
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        const int column = static_cast<int>(index) % columns;
        const int row = static_cast<int>(index) / columns;
        // Rounds each position from the exact cell width, so errors don't add up along a row:
        // cells of 94.67 start at 0, 103 and 205.
        const int x = static_cast<int>(std::lround(column * (cell + effectGridSpacing)));
        const int y = row * (cardHeight + effectGridSpacing);
        buttons_[index]->setGeometry(x, y, static_cast<int>(std::lround(cell)), cardHeight);
        bottom = y + cardHeight;
    }
    // Placed even while hidden, below the last row.
    hint_->setGeometry(0, bottom + effectHintSpacing, width(), hint_->sizeHint().height());
}

// Clears whichever effect the store holds as hovered, without waiting for a card's leave event.
void LightEffectGrid::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // No preview outlives the grid.
    if (const std::optional<int> hovered = keyLights_.lights().hoveredEffectID().value()) {
        keyLights_.lights().setHovered(*hovered, false);
    }
}

} // namespace kestrune

#include "moc_LightEffectGrid.cpp"
