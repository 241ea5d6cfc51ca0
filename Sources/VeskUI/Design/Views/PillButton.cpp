/*
 * Draws a capsule button with a title and an optional symbol before or after it. The setters only
 * store state and ask for a repaint, and for a new layout where the size hint depends on the
 * value; colours, glow and opacity are worked out afresh from the theme and the control state at
 * each paint. The size hint and the painting take their font and symbol width from the same
 * helpers, so a change to the spacing must reach both.
 */
#include "VeskUI/Design/Views/PillButton.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace kestrune {

PillButton::PillButton(QString title, bool isProminent, QWidget* parent)
    : ControlButton(parent)
    , isProminent_(isProminent) {
    setText(title);
    setAccessibleName(title);
}

// The button belongs to the parent when one is given, otherwise to the caller.
PillButton* symbolPillButton(const QString& title, std::string symbolName, bool isProminent,
                             std::optional<Tone> tint, QWidget* parent) {
    auto* button = new PillButton(title, isProminent, parent);
    button->setSymbol(std::move(symbolName), PillButton::SymbolPlace::leading);
    button->setTint(tint);
    return button;
}

// An empty tint takes an earlier one away. Tint and destructive flag are stored apart and combined
// when painting, so the order of the two setters does not matter.
void PillButton::setTint(std::optional<Tone> tint) {
    tint_ = tint;
    update();
}

void PillButton::setDestructive(bool isDestructive) {
    isDestructive_ = isDestructive;
    update();
}

void PillButton::setControlSize(ControlSize size) {
    size_ = size;
    updateGeometry();
    update();
}

void PillButton::setSymbol(std::string symbolName, SymbolPlace place) {
    symbolName_ = std::move(symbolName);
    symbolPlace_ = place;
    updateGeometry();
    update();
}

// The symbol is a square as high as the text line, plus the gap of 8 to the title. Without a
// symbol the gap goes too.
double PillButton::symbolWidth(const QFontMetricsF& text) const {
    return symbolName_.empty() ? 0 : text.height() + 8;
}

QSize PillButton::sizeHint() const {
    const PillMetrics metrics = pillMetrics(size_);
    // For example, a title 50 wide with a line height of 16, a symbol and a horizontal padding of
    // 12 asks for 50 + 24 + 24 = 98. Rounding up keeps fractions of the text from being cut.
    const QFontMetricsF text(fontOf(metrics.font, this));
    return {static_cast<int>(std::ceil(text.horizontalAdvance(this->text()) + symbolWidth(text) +
                                       2 * metrics.horizontalPadding)),
            static_cast<int>(std::ceil(text.height() + 2 * metrics.verticalPadding))};
}

void PillButton::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    const ControlState state = controlState();
    const PillLook look = pillLook(isProminent_, pillTint(tint_, isDestructive_, theme), state.isPressed,
                                   state.isEnabled, theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so it applies to the glow, fill, border and title alike.
    painter.setOpacity(look.opacity);
    const QRectF bounds = rect();
    const double radius = std::max(0.0, std::min(bounds.width(), bounds.height()) / 2 - 0.01);
    // The glow goes first so that the fill covers its inner part.
    drawShadow(painter, bounds, radius, look.glow.wideRadius, colorOf(look.glow.wide));
    drawShadow(painter, bounds, radius, look.glow.tightRadius, colorOf(look.glow.tight));
    QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
    fill.setColorAt(0, colorOf(look.fillTop));
    fill.setColorAt(1, colorOf(look.fillBottom));
    painter.fillPath(pillPath(bounds), fill);
    if (look.border) {
        QLinearGradient border(bounds.topLeft(), bounds.bottomLeft());
        border.setColorAt(0, colorOf(look.border->first));
        border.setColorAt(1, colorOf(look.border->second));
        painter.strokePath(pillPath(bounds, 0.5), QPen(QBrush(border), 1));
    }
    // Brightness is expected to be zero or negative and becomes a black layer: -0.2 gives an alpha
    // of 51. It lies over fill and border but under the title, which keeps its full colour.
    if (look.brightness != 0) {
        painter.fillPath(pillPath(bounds),
                         QColor(0, 0, 0, static_cast<int>(std::lround(-look.brightness * 255))));
    }
    const QFont font = fontOf(pillMetrics(size_).font, this);
    painter.setFont(font);
    painter.setPen(colorOf(look.foreground));
    if (symbolName_.empty()) {
        painter.drawText(bounds, Qt::AlignCenter, text());
        return;
    }
    // Title and symbol centred together.
    const QFontMetricsF metrics(font);
    const double symbol = metrics.height();
    const double titleWidth = metrics.horizontalAdvance(text());
    // With the centre at 60, a title 50 wide and a symbol of 16, start is 60 - 74 / 2 = 23. A
    // leading symbol then spans 23 to 39 and the title 47 to 97; with a trailing one the title
    // spans 23 to 73 and the symbol 81 to 97.
    const double start = bounds.center().x() - (titleWidth + symbolWidth(metrics)) / 2;
    const bool leads = symbolPlace_ == SymbolPlace::leading;
    const double titleStart = leads ? start + symbol + 8 : start;
    const double symbolStart = leads ? start : start + titleWidth + 8;
    painter.drawText(QRectF(titleStart, bounds.top(), titleWidth + 1, bounds.height()), Qt::AlignVCenter,
                     text());
    drawSymbol(painter, QRectF(symbolStart, bounds.center().y() - symbol / 2, symbol, symbol), symbolName_,
               symbol * 0.9, colorOf(look.foreground));
}

} // namespace kestrune

#include "moc_PillButton.cpp"
