#include "VeskUI/Design/Views/MenuPicker.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <algorithm>

namespace kestrune {

namespace {

constexpr double menuPickerSymbolSize = 14;
constexpr double menuPickerMarkGap = 6;

} // namespace

MenuPicker::MenuPicker(std::vector<ChoiceItem> items, std::string selection, QString label,
                       std::function<void(const std::string&)> onSelect, QWidget* parent)
    : ControlButton(parent)
    , items_(std::move(items))
    , selection_(std::move(selection))
    , onSelect_(std::move(onSelect))
    , menu_(new QMenu(this)) {
    setToolTip(plainToolTip(label));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Made anew so that the entries' symbols are in the look in force.
        rebuildMenu();
        menu_->popup(mapToGlobal(QPoint(0, height())));
    });
    rebuildMenu();
}

const ChoiceItem* MenuPicker::current() const {
    const auto found = std::ranges::find(items_, selection_, &ChoiceItem::value);
    return found == items_.end() ? nullptr : &*found;
}

void MenuPicker::setSelection(std::string selection) {
    selection_ = std::move(selection);
    rebuildMenu();
    updateGeometry();
    update();
}

void MenuPicker::rebuildMenu() {
    menu_->clear();
    const ChoiceMarkLook mark{menuPickerSymbolSize, this};
    const QColor symbolColor = colorOf(Palette::textSecondary());
    for (const ChoiceItem& item : items_) {
        QAction* entry = menu_->addAction(mark.menuIcon(item.mark, symbolColor), qText(item.title));
        entry->setCheckable(true);
        entry->setChecked(item.value == selection_);
        connect(entry, &QAction::triggered, this, [this, entry, value = item.value](bool checked) {
            if (!checked) {
                // The entry in force was chosen again: nothing changes.
                entry->setChecked(true);
                return;
            }
            entry->setChecked(value == selection_);
            onSelect_(value);
        });
    }
    const ChoiceItem* shown = current();
    setAccessibleDescription(shown ? qText(shown->title) : QString());
}

QSize MenuPicker::sizeHint() const {
    const ChoiceItem* shown = current();
    const double title = QFontMetricsF(fontOf(Theme::Typography::body, this))
                             .horizontalAdvance(shown ? qText(shown->title) : QString());
    const double mark = shown ? ChoiceMarkLook{menuPickerSymbolSize, this}.width(shown->mark) : 0;
    return {static_cast<int>(std::ceil(12 + (mark > 0 ? mark + menuPickerMarkGap : 0) + title + 8 + 12 + 12)),
            32};
}

void MenuPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(pillPath(bounds), colorOf(Palette::fillHover()));
    painter.strokePath(pillPath(bounds, 0.5), QPen(colorOf(Palette::stroke()), 1));
    const ChoiceItem* shown = current();
    double x = 12;
    if (shown) {
        const ChoiceMarkLook mark{menuPickerSymbolSize, this};
        if (const double width = mark.width(shown->mark); width > 0) {
            mark.draw(painter, QRectF(x, 0, width, height()), shown->mark, colorOf(Palette::textSecondary()));
            x += width + menuPickerMarkGap;
        }
    }
    painter.setFont(fontOf(Theme::Typography::body, this));
    painter.setPen(colorOf(Palette::textPrimary()));
    painter.drawText(bounds.adjusted(x, 0, -32, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     shown ? qText(shown->title) : QString());
    drawSymbol(painter, QRectF(bounds.right() - 12 - 12, 0, 12, height()), "chevron.up.chevron.down", 11,
               colorOf(Palette::textSecondary()));
}

} // namespace kestrune

#include "moc_MenuPicker.cpp"
