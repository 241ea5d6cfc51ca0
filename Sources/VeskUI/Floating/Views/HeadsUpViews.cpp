/*
 * Draws the heads-up cards by hand inside FloatingCard's chrome, measuring text with the same
 * helpers for the size hint and for painting so that the two agree. SymbolHUDCard holds fixed
 * contents and runs one animated value, started by the first show, that drives the card's scale
 * and opacity and the symbol's scale; the knob and battery cards only fill in its data.
 * DictationHUDView instead receives states from its model: present() stores each one, and layout()
 * recomputes the positions whenever a size, the shown lines or a paint is needed.
 */
#include "VeskUI/Floating/Views/HeadsUpViews.hpp"

#include "VeskRules/Battery/BatteryRules.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Floating/DictationHUDLook.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr double headsUpCardPadding = 24;
constexpr double headsUpSymbolToText = 8;

// Rounded up, so a fractional font height does not cut a line and stacked lines advance by whole
// pixels.
double headsUpLineHeight(const QFont& font) {
    return std::ceil(QFontMetricsF(font).height());
}

// The neon glow of a symbol: the kit's two cached shadows of the round the symbol fills.
void paintHeadsUpSymbolGlow(QPainter& painter, const QRectF& symbol, double radius, bool glows) {
    const ResolvedTheme theme = Palette::theme();
    // With glows false the glow is asked for with 0 rather than skipped, so both shadows are still
    // drawn from what neonGlow() returns. Half the width as corner radius makes the shadow of a
    // square symbol round.
    const Glow glow = neonGlow(theme.accent.glow, radius, glows ? 1 : 0, Palette::glowStrength(theme));
    const double corner = symbol.width() / 2;
    drawShadow(painter, symbol, corner, glow.wideRadius, colorOf(glow.wide));
    drawShadow(painter, symbol, corner, glow.tightRadius, colorOf(glow.tight));
}

QRectF headsUpSquare(QPointF centre, double side) {
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

} // namespace

SymbolHUDCard::SymbolHUDCard(Symbol symbol, std::vector<Line> lines, double lineSpacing, QSizeF minimumCard,
                             QWidget* parent)
    : FloatingCard(26, parent)
    , symbol_(std::move(symbol))
    , lines_(std::move(lines))
    , lineSpacing_(lineSpacing)
    , minimumCard_(minimumCard)
    , entrance_(std::make_unique<AnimatedValue>(this, Theme::Motion::smooth, [this] { presentEntrance(); })) {
    // Run once by hand so that the card has its starting scale and opacity before the first paint.
    // entrance_ has to exist by then, because presentEntrance() reads it.
    presentEntrance();
}

// Defined here, where AnimatedValue is a complete type: unique_ptr needs the full type to delete
// it, and the header gets by with a forward declaration.
SymbolHUDCard::~SymbolHUDCard() = default;

QStringList SymbolHUDCard::texts() const {
    QStringList texts;
    for (const Line& line : lines_) {
        texts << line.text;
    }
    return texts;
}

double SymbolHUDCard::entrance() const {
    return entrance_->value();
}

QSizeF SymbolHUDCard::contentSize() const {
    double width = symbol_.frameHeight;
    // Adds one gap fewer than there are lines. The count is unsigned, so at least one line is a
    // precondition; the cards here pass one or two.
    double height = symbol_.frameHeight + headsUpSymbolToText + lineSpacing_ * (lines_.size() - 1);
    for (const Line& line : lines_) {
        const QFont font = fontOf(line.style, this);
        width = std::max(width, QFontMetricsF(font).horizontalAdvance(line.text));
        height += headsUpLineHeight(font);
    }
    return {std::ceil(width), height};
}

QSize SymbolHUDCard::sizeHint() const {
    const QSizeF content = contentSize();
    // Padding is added to the width only; the height is the content's own or the minimum. With
    // content narrower than 196 and lower than 124, the battery card's minimum of 244 by 124 wins,
    // and the 30-pixel margins make the hint 304 by 184.
    const QSizeF card(std::max(minimumCard_.width(), content.width() + 2 * headsUpCardPadding),
                      std::max(minimumCard_.height(), content.height()));
    return (card + QSizeF(2 * shadowMargin, 2 * shadowMargin)).toSize();
}

void SymbolHUDCard::showEvent(QShowEvent* event) {
    FloatingCard::showEvent(event);
    // The entrance plays on the first show only; a card hidden and shown again keeps its target of
    // 1 and does not start over.
    if (!hasAppeared_) {
        hasAppeared_ = true;
        entrance_->setTarget(1);
    }
}

void SymbolHUDCard::presentEntrance() {
    const double progress = entrance_->value();
    // Progress 0 gives scale 0.92 and opacity 0, 0.5 gives 0.96 and 0.5, and 1 gives the card at
    // full size and fully opaque. setPresence() also asks for the repaint in which the symbol
    // takes its new scale.
    setPresence(0.92 + 0.08 * progress, progress);
}

void SymbolHUDCard::paintContent(QPainter& painter) {
    const QRectF card = cardRect();
    const QSizeF content = contentSize();
    // Centres the block of symbol and lines in the card. From here top walks down by the same
    // steps that contentSize() added up, so a change to one needs the same change in the other.
    double top = card.center().y() - content.height() / 2;

    const QRectF frame(card.left(), top, card.width(), symbol_.frameHeight);
    const QRectF symbol = headsUpSquare(frame.center(), symbol_.size);
    painter.save();
    // This multiplies the card's own scale, which the painter already carries: at progress 0 the
    // symbol is drawn at 0.7 * 0.92 = 0.644 of its size. The save and restore keep it off the text
    // below.
    const double symbolScale = 0.7 + 0.3 * entrance_->value();
    painter.translate(frame.center());
    painter.scale(symbolScale, symbolScale);
    painter.translate(-frame.center());
    paintHeadsUpSymbolGlow(painter, symbol, 16, glows());
    drawSymbol(painter, symbol, symbol_.name, symbol_.size, colorOf(symbol_.tone()));
    painter.restore();

    top += symbol_.frameHeight + headsUpSymbolToText;
    for (const Line& line : lines_) {
        const QFont font = fontOf(line.style, this);
        const double height = headsUpLineHeight(font);
        painter.setFont(font);
        painter.setPen(colorOf(line.tone()));
        painter.drawText(QRectF(card.left(), top, card.width(), height), Qt::AlignCenter, line.text);
        top += height + lineSpacing_;
    }
}

// The symbol is 36 in a frame 44 high, and 208 by 112 is the smallest card. Tones are passed as
// functions and called while painting, so a card on screen follows a change of theme.
KnobHUDView::KnobHUDView(const KnobMode& mode, QWidget* parent)
    : SymbolHUDCard({std::string(mode.function.symbolName()), 36, 44, &Palette::accentBright},
                    {{qText(mode.function.title()), Theme::Typography::title, &Palette::textPrimary}}, 0,
                    {208, 112}, parent) {
    setAccessibleName(qText(L10n::tr("Modo do knob: %@", mode.function.title())));
}

BatteryHUDView::BatteryHUDView(const BatteryReading& reading, QWidget* parent)
    : SymbolHUDCard(
          {std::string(BatteryRules::symbolName(reading.percent, reading.isCharging)), 40, 48,
           &Palette::warning},
          {{qTranslated("Bateria do teclado fraca"), Theme::Typography::title, &Palette::textPrimary},
           {qText(L10n::tr("%@ restantes", BatteryRules::percentText(reading.percent))),
            Theme::Typography::body, &Palette::textSecondary}},
          2, {244, 124}, parent) {
    // Joined from the lines the base already stores, so what is read out matches what is drawn.
    setAccessibleName(texts().join(QStringLiteral(", ")));
}

namespace {

constexpr double dictationCardWidth = 392;
constexpr double dictationPadding = 16;
constexpr double dictationGlyphSide = 46;
constexpr double dictationGlyphToText = 12;
constexpr double dictationHeadingToDetail = 2;
constexpr double dictationRowToMeter = 12;
constexpr int dictationDetailLines = 6;
constexpr Theme::Linear dictationLevelMotion{0.08};

double dictationTextWidth() {
    // 392 - 2 * 16 - 46 - 12 = 302 pixels, the width that both the wrapping and the drawing of the
    // text use.
    return dictationCardWidth - 2 * dictationPadding - dictationGlyphSide - dictationGlyphToText;
}

} // namespace

// Where the card's pieces go, from the card's top-left corner.
struct DictationHUDView::Layout {
    QRectF glyph;
    QRectF heading;
    QString headingText;
    QStringList detailLines;
    double detailTop = 0;
    double detailLineHeight = 0;
    // Set only while listening; paintContent() draws no meter without it.
    std::optional<QRectF> meter;
    double cardHeight = 0;
};

DictationHUDView::DictationHUDView(DictationHUDModel& model, QWidget* parent)
    : FloatingCard(24, parent)
    , level_(std::make_unique<AnimatedValue>(this, dictationLevelMotion, [this] { update(); })) {
    present(model.state());
    // present() has just made this level a target to glide to. The jump puts the value there at
    // once, so a new card opens at the model's current level.
    level_->jumpTo(dictationShownLevel(model.state().level));
    // Later states arrive through present(). The subscription is the last member, so on
    // destruction the view lets go of it before the animation and the state are gone.
    subscription_ = model.observe([this](const DictationState& state) { present(state); });
}

DictationHUDView::Layout DictationHUDView::layout() const {
    Layout layout;
    const QFont headingFont = fontOf(Theme::Typography::title, this);
    const QFont detailFont = fontOf(Theme::Typography::body, this);
    const double textWidth = dictationTextWidth();
    layout.headingText = elidedAtWord(qText(state_.title()), headingFont, textWidth);
    layout.detailLines = wrappedLines(qText(state_.detail()), detailFont, textWidth, dictationDetailLines);
    layout.detailLineHeight = headsUpLineHeight(detailFont);
    const double headingHeight = headsUpLineHeight(headingFont);
    // The gap above the detail counts only when there is detail, so a heading on its own is
    // centred against the glyph.
    const double textHeight = headingHeight + (layout.detailLines.isEmpty()
                                                   ? 0
                                                   : dictationHeadingToDetail +
                                                         layout.detailLines.size() * layout.detailLineHeight);
    // The taller of glyph and text sets the row, and the other is centred in it. With text 80
    // high, the glyph starts at 16 + (80 - 46) / 2 = 33 and the text at 16; without a meter the
    // card is 16 + 80 + 16 = 112 high.
    const double rowHeight = std::max(dictationGlyphSide, textHeight);
    layout.glyph = QRectF(dictationPadding, dictationPadding + (rowHeight - dictationGlyphSide) / 2,
                          dictationGlyphSide, dictationGlyphSide);
    const double textLeft = dictationPadding + dictationGlyphSide + dictationGlyphToText;
    const double textTop = dictationPadding + (rowHeight - textHeight) / 2;
    layout.heading = QRectF(textLeft, textTop, textWidth, headingHeight);
    layout.detailTop = textTop + headingHeight + dictationHeadingToDetail;
    layout.cardHeight = dictationPadding + rowHeight + dictationPadding;
    // Room is reserved for the tallest bar whatever the level is, so a changing level does not
    // resize the card.
    if (state_.isListening()) {
        layout.meter = QRectF(dictationPadding, dictationPadding + rowHeight + dictationRowToMeter,
                              dictationCardWidth - 2 * dictationPadding, DictationMeterShape::tallestBar);
        layout.cardHeight += dictationRowToMeter + DictationMeterShape::tallestBar;
    }
    return layout;
}

QSize DictationHUDView::sizeHint() const {
    return QSizeF(panelWidth, layout().cardHeight + 2 * shadowMargin).toSize();
}

QStringList DictationHUDView::shownLines() const {
    const Layout shown = layout();
    return QStringList{shown.headingText} + shown.detailLines;
}

void DictationHUDView::present(const DictationState& state) {
    state_ = state;
    // The level glides to its new value while the rest of the state changes at once.
    level_->setTarget(dictationShownLevel(state.level));
    setAccessibleName(qText(dictationSpokenLabel(state)));
    // The number of detail lines and the meter change the hinted height, so the parent's layout
    // has to be told; a repaint alone would leave the old size.
    updateGeometry();
    update();
}

void DictationHUDView::paintContent(QPainter& painter) {
    const ResolvedTheme theme = Palette::theme();
    const Layout shown = layout();
    painter.save();
    // layout() counts from the card's corner, so the painter's origin moves there for everything
    // drawn below.
    painter.translate(cardRect().topLeft());

    const DictationGlyphLook glyph = dictationGlyphLook(state_.phase, theme);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorOf(glyph.tint, 0.16));
    painter.drawEllipse(shown.glyph);
    const double level = level_->value();
    if (state_.isListening()) {
        const DictationRingLook ring = dictationRingLook(level);
        const QRectF circle = headsUpSquare(shown.glyph.center(), dictationGlyphSide * ring.scale);
        constexpr double ringWidth = 3;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colorOf(glyph.tint, std::clamp(ring.opacity, 0.0, 1.0)), ringWidth * ring.scale));
        // Pulls the circle in by half the pen's width, so the outer edge of the stroke lies on it.
        // The pen thickens with the ring's scale, and the inset with it.
        const double inset = ringWidth * ring.scale / 2;
        painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    }
    constexpr double glyphSymbolSize = 22;
    const QRectF symbol = headsUpSquare(shown.glyph.center(), glyphSymbolSize);
    paintHeadsUpSymbolGlow(painter, symbol, 14, glows());
    drawSymbol(painter, symbol, glyph.symbolName, glyphSymbolSize, colorOf(glyph.tint));

    painter.setFont(fontOf(Theme::Typography::title, this));
    painter.setPen(colorOf(theme.text.primary));
    painter.drawText(shown.heading, Qt::AlignLeft | Qt::AlignVCenter, shown.headingText);
    painter.setFont(fontOf(Theme::Typography::body, this));
    painter.setPen(colorOf(theme.text.secondary));
    double top = shown.detailTop;
    for (const QString& line : shown.detailLines) {
        painter.drawText(QRectF(shown.heading.left(), top, shown.heading.width(), shown.detailLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        top += shown.detailLineHeight;
    }

    if (shown.meter) {
        using namespace DictationMeterShape;
        const QColor bar = colorOf(theme.status.danger, std::clamp(barOpacity(level), 0.0, 1.0));
        const double barsWidth = barCount * barWidth + (barCount - 1) * barSpacing;
        // Centres a row of barCount bars and barCount - 1 gaps, so profile() has to supply that
        // many weights for the bars to sit in the middle.
        double left = shown.meter->center().x() - barsWidth / 2;
        for (const double weight : profile()) {
            const double height = barHeight(level, weight);
            // Centred on the meter's middle line, so a bar grows up and down alike.
            const QRectF shape(left, shown.meter->center().y() - height / 2, barWidth, height);
            painter.fillPath(pillPath(shape), bar);
            left += barWidth + barSpacing;
        }
    }
    painter.restore();
}

} // namespace kestrune

#include "moc_HeadsUpViews.cpp"
