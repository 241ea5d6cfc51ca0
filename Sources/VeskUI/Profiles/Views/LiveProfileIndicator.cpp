/*
 * Turns the store's configuration and front app into a row of small pieces and paints them from
 * left to right. refresh() works out the line whenever either value changes, and both sizeHint()
 * and paintEvent() build their pieces from that stored line through the same function, so the size
 * asked for matches what is drawn. The store is held by reference and has to outlive the widget.
 */
#include "VeskUI/Profiles/Views/LiveProfileIndicator.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

constexpr double indicatorSpacing = 6;
constexpr double indicatorPinSize = 10;
constexpr double indicatorArrowSize = 9;
constexpr double indicatorLampSize = 6;
constexpr double indicatorHeight = 20;

// One piece of the line: a symbol, a lamp or a text, in its tone.
struct IndicatorPiece {
    enum class Kind { symbol, lamp, text };
    Kind kind;
    QString content;
    double symbolSize = 0;
    Tone tone;
    QFont font;

    // Text is measured in its own font, so a text piece has to carry the font it will be painted
    // with.
    double width() const {
        return kind == Kind::text ? QFontMetricsF(font).horizontalAdvance(content)
                                  : (kind == Kind::lamp ? indicatorLampSize : symbolSize);
    }
};

// The order of the pieces is their order on screen. A line of kind none gives an empty list, which
// measures 0 wide and paints nothing.
std::vector<IndicatorPiece> indicatorPieces(const LiveProfileLine& line, const QWidget* widget) {
    const QFont caption = fontOf(Theme::Typography::caption, widget);
    switch (line.kind) {
    case LiveProfileLine::Kind::pinned:
        return {
            {IndicatorPiece::Kind::symbol,
             QStringLiteral("pin.fill"),
             indicatorPinSize,
             Palette::accentBright(),
             {}},
            {IndicatorPiece::Kind::text, qText(line.profileName), 0, Palette::textPrimary(),
             fontOf(Theme::Typography::caption.weighted(Theme::FontWeight::medium), widget)},
            {IndicatorPiece::Kind::text, qTranslated("fixado"), 0, Palette::textSecondary(), caption},
        };
    case LiveProfileLine::Kind::following:
        return {
            {IndicatorPiece::Kind::lamp, {}, 0, Palette::positive(), {}},
            {IndicatorPiece::Kind::text, qText(line.appName), 0, Palette::textTertiary(), caption},
            {IndicatorPiece::Kind::symbol,
             QStringLiteral("arrow.right"),
             indicatorArrowSize,
             Palette::textTertiary(),
             {}},
            {IndicatorPiece::Kind::text, qText(line.profileName), 0, Palette::textSecondary(), caption},
        };
    case LiveProfileLine::Kind::none:
        break;
    }
    return {};
}

} // namespace

LiveProfileIndicator::LiveProfileIndicator(ProfilesStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The first refresh is done by hand, so the line is set without relying on observe() to report
    // the current value.
    refresh();
    subscriptions_.push_back(store_.configuration().observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(store_.frontmostApp().observe([this](const auto&) { refresh(); }));
    // A theme change leaves the line as it is, so a repaint will do: the pieces and their colours
    // are made anew in paintEvent().
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void LiveProfileIndicator::refresh() {
    // line_ is set first, since updateGeometry() leads the layout to ask for a size that is worked
    // out from it.
    line_ = LiveProfileLine::of(store_.configuration().value(), store_.frontmostApp().value());
    const QString sentence = qText(line_.sentence());
    setToolTip(plainToolTip(sentence));
    setAccessibleName(sentence);
    setVisible(line_.kind != LiveProfileLine::Kind::none);
    updateGeometry();
    update();
}

QSize LiveProfileIndicator::sizeHint() const {
    const std::vector<IndicatorPiece> pieces = indicatorPieces(line_, this);
    double width = 0;
    for (const IndicatorPiece& piece : pieces) {
        width += piece.width();
    }
    // Gaps lie between pieces only: widths of 10, 40 and 30 with two gaps of 6 come to 92. The
    // count becomes a double before 1 is taken off, so an empty list gives -1, raised to 0, where
    // an unsigned count would wrap round.
    width += indicatorSpacing * std::max<double>(0, static_cast<double>(pieces.size()) - 1);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(indicatorHeight)};
}

void LiveProfileIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    double x = 0;
    for (const IndicatorPiece& piece : indicatorPieces(line_, this)) {
        const double width = piece.width();
        const QColor colour = colorOf(piece.tone);
        switch (piece.kind) {
        case IndicatorPiece::Kind::symbol:
            drawSymbol(painter, QRectF(x, 0, width, height()), piece.content.toStdString(), piece.symbolSize,
                       colour);
            break;
        case IndicatorPiece::Kind::lamp: {
            const QRectF lamp(x, (height() - indicatorLampSize) / 2, indicatorLampSize, indicatorLampSize);
            drawGlow(painter, lamp, indicatorLampSize / 2, indicatorLampSize, colorOf(piece.tone, 0.6));
            painter.setBrush(colour);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(lamp);
            break;
        }
        case IndicatorPiece::Kind::text:
            painter.setFont(piece.font);
            painter.setPen(colour);
            // One extra pixel keeps a fractional text width from cutting the last glyph; the step
            // to the next piece uses the plain width, as sizeHint() does.
            painter.drawText(QRectF(x, 0, width + 1, height()),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece.content);
            break;
        }
        x += width + indicatorSpacing;
    }
}

} // namespace kestrune
