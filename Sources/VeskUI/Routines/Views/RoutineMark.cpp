/*
 * Draws a routine's emoji, or the routine symbol when the emoji is missing or empty. The
 * constructor settles that choice once and keeps its own copy of the emoji, so sizeHint and
 * paintEvent agree, and a later change to the routine needs a new mark.
 */
#include "VeskUI/Routines/Views/RoutineMark.hpp"

#include "VeskRules/Routines/Routine.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr double routineMarkFrameExtra = 6;
constexpr double routineSymbolScale = 0.9;

} // namespace

RoutineMark::RoutineMark(const Routine& routine, double size, QWidget* parent)
    : QWidget(parent)
    , emoji_(routine.emoji && !routine.emoji->empty() ? routine.emoji : std::nullopt)
    , size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName({});
    // An emoji brings its own colours, so only the symbol has to be repainted when the theme
    // changes.
    if (!emoji_) {
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }
}

QFont emojiFont(double size) {
    QFont font(QStringLiteral("Noto Color Emoji"));
    // Qt refuses a pixel size below 1, so a size such as 0.4, which rounds to 0, becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    return font;
}

QSize RoutineMark::sizeHint() const {
    const double height = emoji_ ? QFontMetricsF(emojiFont(size_)).height() : size_;
    // Rounded up so that no fraction is cut off: a symbol of size 20 asks for 26 by 20, while an
    // emoji keeps the width of 26 but takes its height from the font.
    return {static_cast<int>(std::ceil(size_ + routineMarkFrameExtra)), static_cast<int>(std::ceil(height))};
}

void RoutineMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (emoji_) {
        painter.setFont(emojiFont(size_));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, qText(*emoji_));
        return;
    }
    drawSymbol(painter, rect(), Routine::symbolName, size_ * routineSymbolScale,
               colorOf(Palette::accentBright()));
}

} // namespace kestrune

#include "moc_RoutineMark.cpp"
