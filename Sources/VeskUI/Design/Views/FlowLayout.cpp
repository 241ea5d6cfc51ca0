/*
 * Lays items out in wrapping lines, leaving the line breaking to `FlowArrangement`. The size hint,
 * the height for a width and the final placement all go through `arrange`, so they agree on where
 * lines break as long as the items' hints don't change in between. Nothing is cached: each
 * question measures the items again.
 */
#include "VeskUI/Design/Views/FlowLayout.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/FlowArrangement.hpp"

#include <cmath>

namespace kestrune {

FlowLayout::FlowLayout(double spacing, double lineSpacing, bool isCentered, QWidget* parent)
    : QLayout(parent)
    , spacing_(spacing)
    , lineSpacing_(lineSpacing)
    , isCentered_(isCentered) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns the items it still holds; one removed by `takeAt` belongs to the caller and is
// not deleted here.
FlowLayout::~FlowLayout() {
    for (QLayoutItem* item : items_) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.push_back(item);
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

// Null past the end is part of Qt's contract for layouts: callers step through the items until
// they get it.
QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    return item;
}

std::vector<Rect> FlowLayout::arrange(double width) const {
    std::vector<ItemSize> sizes;
    for (QLayoutItem* item : items_) {
        const QSize hint = item->sizeHint();
        sizes.push_back({double(hint.width()), double(hint.height())});
    }
    return FlowArrangement::frames(sizes, width, spacing_, lineSpacing_, isCentered_);
}

QSize FlowLayout::sizeHint() const {
    // With no limit to the width, no line has to wrap, so the preferred size is that of a single
    // line; it is rounded up so as not to fall short of a fraction.
    const ItemSize extent = FlowArrangement::extent(arrange(INFINITY));
    return {static_cast<int>(std::ceil(extent.width)), static_cast<int>(std::ceil(extent.height))};
}

// Room for the widest and the tallest item, since items can wrap until each has a line to itself.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    return size;
}

int FlowLayout::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(FlowArrangement::extent(arrange(width)).height));
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const std::vector<Rect> frames = arrange(rect.width());
    for (std::size_t index = 0; index < items_.size(); ++index) {
        // Frames are matched to items by index, so `arrange` has to return one for each item, in
        // order.
        const Rect& frame = frames[index];
        items_[index]->setGeometry(QRect(rect.x() + static_cast<int>(std::lround(frame.x)),
                                         rect.y() + static_cast<int>(std::lround(frame.y)),
                                         static_cast<int>(std::lround(frame.width)),
                                         static_cast<int>(std::lround(frame.height))));
    }
}

} // namespace kestrune
