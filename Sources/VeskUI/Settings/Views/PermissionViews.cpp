/*
 * Draws a permission's state in two widgets that their host keeps up to date through setStatus.
 * Each widget turns the status it is given into a presentation object, and its texts and symbols
 * come from there. A new status that changes nothing returns early; otherwise the presentation is
 * replaced before the widget is refreshed from it. Both follow the theme: the button sets its
 * prominence again, the badge repaints and works out its colours while painting.
 */
#include "VeskUI/Settings/Views/PermissionViews.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

constexpr Theme::TextStyle permissionBadgeStyle{Theme::Typography::caption.size, Theme::FontWeight::medium};
constexpr double permissionBadgePaddingX = 10;
constexpr double permissionBadgePaddingY = 5;
constexpr double permissionBadgeSpacing = 4;
constexpr double permissionBadgeFillOpacity = 0.14;

// Called again at each theme change, not just at construction, so that the button's tint follows
// the palette.
IconProminence permissionGrantProminence() {
    return IconProminence::tinted(Palette::warning());
}

} // namespace

PermissionGrantButton::PermissionGrantButton(AppPermission permission, const AppStatus& status,
                                             AppServices& services, double size, QWidget* parent)
    : IconButton("arrow.up.forward.app", {}, permissionGrantProminence(), size, parent)
    , permission_(permission)
    , presentation_(permission, status) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setTitle(qText(presentation_.title));
    setEnabled(presentation_.isEnabled);
    // The handler keeps a reference to the services and reads the permission when pressed. A
    // disabled button emits no click, so nothing is requested while the presentation says it is
    // not enabled.
    connect(this, &QAbstractButton::clicked, this,
            [this, &services] { services.requestPermission(permission_); });
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this,
            [this] { setProminence(permissionGrantProminence()); });
}

// The permission stays the one given at construction; only the status varies. Equal presentations
// leave the title and enabled state untouched.
void PermissionGrantButton::setStatus(const AppStatus& status) {
    PermissionGrantPresentation next(permission_, status);
    if (next == presentation_) {
        return;
    }
    presentation_ = std::move(next);
    setTitle(qText(presentation_.title));
    setEnabled(presentation_.isEnabled);
}

PermissionStateBadge::PermissionStateBadge(PermissionStatus status, QWidget* parent)
    : QWidget(parent)
    , presentation_(status) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(qText(presentation_.text));
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void PermissionStateBadge::setStatus(PermissionStatus status) {
    if (status == presentation_.status) {
        return;
    }
    presentation_ = PermissionBadgePresentation(status);
    setAccessibleName(qText(presentation_.text));
    // The new word may be wider or narrower, and the fixed size policy takes the size from
    // sizeHint, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QFont PermissionStateBadge::textFont() const {
    return fontOf(permissionBadgeStyle, this);
}

// Rounds up so that a fraction of a pixel never cuts the word. With a symbol 12 wide and a word
// 40.3 wide, the width is 20 + 12 + 4 + 40.3 = 76.3, given as 77.
QSize PermissionStateBadge::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    const double symbol = permissionBadgeStyle.size;
    const double width = permissionBadgePaddingX * 2 + symbol + permissionBadgeSpacing +
                         metrics.horizontalAdvance(qText(presentation_.text));
    const double height = permissionBadgePaddingY * 2 + std::max(symbol, metrics.height());
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void PermissionStateBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Tone tone = tint(presentation_.status);
    painter.fillPath(pillPath(rect()), colorOf(tone, permissionBadgeFillOpacity));
    const QColor ink = colorOf(tone);
    const double symbol = permissionBadgeStyle.size;
    // The symbol's place and the text's start use the same padding, symbol size and spacing as
    // sizeHint; change them together or the word no longer fits.
    const QRectF symbolPlace(permissionBadgePaddingX, (height() - symbol) / 2, symbol, symbol);
    drawSymbol(painter, symbolPlace, presentation_.symbolName, symbol, ink);
    const double textX = symbolPlace.right() + permissionBadgeSpacing;
    painter.setFont(textFont());
    painter.setPen(ink);
    painter.drawText(QRectF(textX, 0, width() - textX, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     qText(presentation_.text));
}

} // namespace kestrune

#include "moc_PermissionViews.cpp"
