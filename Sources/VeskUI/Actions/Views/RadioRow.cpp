/*
 * Draws a whole radio row by hand on top of a checkable button: hover fill, mark, optional symbol,
 * then the title in the width that is left. The choice is fixed at construction, so a click
 * reports the pick but does not move the mark; the owner shows a new choice by making new rows.
 */
#include "VeskUI/Actions/Views/RadioRow.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

constexpr double radioRowSpacing = 8;
constexpr double radioRowHorizontalPadding = 8;
constexpr double radioRowVerticalPadding = 5;
constexpr double radioRowRadius = 6;
constexpr double radioMarkSize = 15;
constexpr double radioSymbolFrame = 20;

} // namespace

RadioRow::RadioRow(QString title, std::optional<std::string> symbolName, bool isSelected,
                   std::function<void()> onPick, QWidget* parent)
    : ControlButton(parent)
    , title_(std::move(title))
    , symbolName_(std::move(symbolName))
    , isSelected_(isSelected) {
    setCheckable(true);
    setChecked(isSelected_);
    setAccessibleName(title_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A checkable button flips its checked state before it sends `clicked`, so the state is put
    // back to match the painted mark. This comes before onPick, after which the callback touches
    // nothing of the row, as the caller may replace it.
    connect(this, &QAbstractButton::clicked, this, [this, onPick = std::move(onPick)] {
        setChecked(isSelected_);
        onPick();
    });
}

QSize RadioRow::sizeHint() const {
    // Without a symbol the width is 39 plus the title (8 + 15 + 8 + 8), and a symbol adds 28. A
    // text 18 high gives a height of 28, while one lower than the mark gives 25.
    const QFontMetricsF metrics(fontOf(Theme::Typography::body, this));
    const double symbol = symbolName_ ? radioSymbolFrame + radioRowSpacing : 0;
    const double width = 2 * radioRowHorizontalPadding + radioMarkSize + radioRowSpacing + symbol +
                         std::ceil(metrics.horizontalAdvance(title_));
    const double height = 2 * radioRowVerticalPadding + std::max(radioMarkSize, metrics.height());
    return {static_cast<int>(width), static_cast<int>(std::ceil(height))};
}

void RadioRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (controlState().isHovered) {
        painter.fillPath(roundedPath(QRectF(rect()), radioRowRadius), colorOf(Palette::fillHover()));
    }
    // paintEvent and sizeHint add up the same parts, so a change to one has to be made in the
    // other too.
    const QRectF mark(radioRowHorizontalPadding, (height() - radioMarkSize) / 2, radioMarkSize,
                      radioMarkSize);
    drawSymbol(painter, mark, isSelected_ ? "largecircle.fill.circle" : "circle", radioMarkSize,
               colorOf(isSelected_ ? Palette::accentBright() : Palette::textSecondary()));
    // The title starts at 31 without a symbol and at 59 with one.
    double left = mark.right() + radioRowSpacing;
    if (symbolName_) {
        drawSymbol(painter, QRectF(left, 0, radioSymbolFrame, height()), *symbolName_, radioMarkSize,
                   colorOf(Palette::textSecondary()));
        left += radioSymbolFrame + radioRowSpacing;
    }
    const QFont font = fontOf(Theme::Typography::body, this);
    painter.setFont(font);
    painter.setPen(colorOf(Palette::textPrimary()));
    // In a row narrower than its size hint, the title is what gives way, cut short to this width.
    const double width = this->width() - left - radioRowHorizontalPadding;
    painter.drawText(QRectF(left, 0, width, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     elidedAtWord(title_, font, width));
}

} // namespace kestrune

#include "moc_RadioRow.cpp"
