/*
 * Draws a pill-shaped button with a symbol and a label, and runs the given action on a click. The
 * size hint and the painting share the same metrics and labelFont, so the label fits the width
 * asked for. Painting and hit testing share pillPath, so the area that lights up on hover is the
 * area that can be pressed.
 */
#include "VeskUI/Profiles/Views/ProfilePresetsButton.hpp"

#include "VeskUI/Design/Palette.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

constexpr double presetsButtonSymbolSize = 13;
constexpr double presetsButtonSpacing = 6;
constexpr double presetsButtonPadding = 12;
constexpr double presetsButtonHeight = 34;

} // namespace

ProfilePresetsButton::ProfilePresetsButton(std::function<void()> action, QWidget* parent)
    : ControlButton(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setText(qTranslated("Presets"));
    setAccessibleName(text());
    setToolTip(plainToolTip(qTranslated("Perfis prontos: escolha na biblioteca ou importe um arquivo.")));
    // The button owns its copy of the action, which must hold something callable: calling an empty
    // std::function throws.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QFont ProfilePresetsButton::labelFont() const {
    return fontOf(Theme::Typography::caption.weighted(Theme::FontWeight::medium), this);
}

QSize ProfilePresetsButton::sizeHint() const {
    const double label = QFontMetricsF(labelFont()).horizontalAdvance(text());
    // The fixed parts come to 12 * 2 + 13 + 6 = 43, so a label 44.3 wide gives 87.3, rounded up to
    // 88 to keep the last letter whole.
    const double width = presetsButtonPadding * 2 + presetsButtonSymbolSize + presetsButtonSpacing + label;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(presetsButtonHeight)};
}

bool ProfilePresetsButton::hitButton(const QPoint& position) const {
    // The corners of the rectangle outside the pill do not count as the button.
    return pillPath(rect()).contains(position);
}

void ProfilePresetsButton::paintEvent(QPaintEvent*) {
    const ControlState state = controlState();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath capsule = pillPath(rect());
    if (state.isHovered) {
        painter.fillPath(capsule, colorOf(Palette::fillHover()));
    }
    const QColor ink = colorOf(state.isHovered ? Palette::textPrimary() : Palette::textSecondary());
    const QRectF symbol(presetsButtonPadding, (height() - presetsButtonSymbolSize) / 2,
                        presetsButtonSymbolSize, presetsButtonSymbolSize);
    drawSymbol(painter, symbol, "square.grid.2x2", presetsButtonSymbolSize, ink);
    // The label starts at 12 + 13 + 6 = 31 and ends one padding before the right edge, which at a
    // width of 88 leaves it 45.
    const double labelX = symbol.right() + presetsButtonSpacing;
    painter.setFont(labelFont());
    painter.setPen(ink);
    painter.drawText(QRectF(labelX, 0, width() - labelX - presetsButtonPadding, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

} // namespace kestrune

#include "moc_ProfilePresetsButton.cpp"
