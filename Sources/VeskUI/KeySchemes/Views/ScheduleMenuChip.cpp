/*
 * A button that draws its title and chevron itself and pops up a menu below its own left edge.
 * Entries and title are set separately: choosing an entry only reports its index, and the caller
 * sets the new title. sizeHint and paintEvent share the same paddings and gap, so they must change
 * together.
 */
#include "VeskUI/KeySchemes/Views/ScheduleMenuChip.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

constexpr double menuChipGap = 4;

} // namespace

ScheduleMenuChip::ScheduleMenuChip(const Look& look, const QString& accessibleName, QWidget* parent)
    : ControlButton(parent)
    , look_(look)
    , menu_(new QMenu(this)) {
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this,
            [this] { menu_->popup(mapToGlobal(QPoint(0, height()))); });
}

void ScheduleMenuChip::setEntries(const QStringList& titles, std::function<void(int)> chosen) {
    // Clearing deletes the actions the menu owns, and their connections go with them, so old
    // callbacks cannot fire.
    menu_->clear();
    for (int index = 0; index < titles.size(); ++index) {
        QString shown = titles.at(index);
        QAction* entry = menu_->addAction(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(entry, &QAction::triggered, this, [chosen, index] { chosen(index); });
    }
}

void ScheduleMenuChip::setTitle(const QString& title) {
    title_ = title;
    setAccessibleDescription(title);
    updateGeometry();
    update();
}

QFont ScheduleMenuChip::titleFont() const {
    return fontOf(look_.font.weighted(Theme::FontWeight::semibold), this);
}

QSize ScheduleMenuChip::sizeHint() const {
    const double text = QFontMetricsF(titleFont()).horizontalAdvance(title_);
    // With the default look and a title 40 wide this is 8 + 40 + 4 + 8 + 8 = 68; an empty title
    // drops the gap and gives 24.
    const double width =
        look_.padding + text + (title_.isEmpty() ? 0 : menuChipGap) + look_.chevronSize + look_.padding;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(look_.height)};
}

void ScheduleMenuChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath capsule = pillPath(rect());
    // Fill and border are called here and default to null, so each look must set both.
    painter.fillPath(capsule, colorOf(look_.fill(), look_.fillOpacity));
    strokeInside(painter, capsule, colorOf(look_.border(), look_.borderOpacity), 1);
    const QFont font = titleFont();
    const double chevronX = width() - look_.padding - look_.chevronSize;
    painter.setFont(font);
    painter.setPen(colorOf(Palette::textPrimary()));
    // At a width of 68 the chevron starts at 52 and the text gets 52 - 4 - 8 = 40, as hinted. In a
    // narrower chip the width stops at zero and the title is elided.
    const QRectF textRect(look_.padding, 0, std::max(0.0, chevronX - menuChipGap - look_.padding), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     elidedAtWord(title_, font, textRect.width()));
    drawSymbol(painter, QRectF(chevronX, 0, look_.chevronSize, height()), "chevron.up.chevron.down",
               look_.chevronSize + 2, colorOf(Palette::textSecondary()));
}

} // namespace kestrune

#include "moc_ScheduleMenuChip.cpp"
