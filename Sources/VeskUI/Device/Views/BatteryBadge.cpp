/*
 * Draws one fixed battery reading as a symbol followed by its percentage. The reading itself stays
 * the same for the badge's life; what changes is its presentation, which is worked out again from
 * the reading and the current wall time. The refresh loop drives that, and the size, the painting
 * and the spoken name all take their content from the stored presentation.
 */
#include "VeskUI/Device/Views/BatteryBadge.hpp"

#include "Platform/Time/Clock.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

constexpr double badgeSpacing = 3;
constexpr Theme::TextStyle badgeStyle{Theme::Typography::caption.size, Theme::FontWeight::medium};

} // namespace

BatteryBadge::BatteryBadge(BatteryReading reading, Executor& mainLoop, const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , reading_(reading)
    , presentation_(reading, clock.wallNow()) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(qText(presentation_.accessibilityLabel));
    // The callback keeps a reference to the clock and a pointer to the badge, so neither may go
    // away before the loop does.
    keepFreshWhileShown(this, std::make_unique<RefreshLoop>(mainLoop, refreshInterval,
                                                            [this, &clock] { present(clock.wallNow()); }));
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void BatteryBadge::present(std::chrono::system_clock::time_point now) {
    BatteryPresentation next(reading_, now);
    // Most ticks may change nothing, so an equal presentation ends here without a repaint or a new
    // accessible name.
    if (next == presentation_) {
        return;
    }
    presentation_ = std::move(next);
    setAccessibleName(qText(presentation_.accessibilityLabel));
    update();
}

QFont BatteryBadge::textFont() const {
    return fontOf(badgeStyle, this);
}

QSize BatteryBadge::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    const double symbol = badgeStyle.size;
    // Uses the same symbol size and gap as the painting below. A symbol of 12 and a text of 25.4
    // give 12 + 3 + 25.4 = 40.4, rounded up to 41 so the text isn't cut.
    const double width = symbol + badgeSpacing + metrics.horizontalAdvance(qText(presentation_.percentText));
    return {static_cast<int>(std::ceil(width)),
            static_cast<int>(std::ceil(std::max(symbol, metrics.height())))};
}

void BatteryBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = colorOf(BatteryPresentation::color(presentation_.tone));
    const double symbol = badgeStyle.size;
    drawSymbol(painter, QRectF(0, (height() - symbol) / 2, symbol, symbol), presentation_.symbolName, symbol,
               colour);
    painter.setFont(textFont());
    painter.setPen(colour);
    painter.drawText(QRectF(symbol + badgeSpacing, 0, width() - symbol - badgeSpacing, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, qText(presentation_.percentText));
}

} // namespace kestrune

#include "moc_BatteryBadge.cpp"
