/*
 * Finds the next control for Tab by copying the page's visible widget tree into boxes, letting
 * ReadingOrder sort them and stepping through the result. Nothing is kept between calls, so a
 * change in the page counts from the next one.
 */
#include "VeskUI/Design/Views/ReadingOrderFocus.hpp"

#include "VeskUI/Design/ReadingOrder.hpp"

#include <QWidget>
#include <algorithm>

namespace kestrune {

namespace {

bool takesTabFocus(const QWidget* widget) {
    // A widget with a focus proxy is left out, as its focus would land on the proxy, which is
    // judged by itself.
    return widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0 &&
           widget->focusProxy() == nullptr;
}

// The page's shown widgets as boxes, and the widgets at the same places.
struct ShownWidget {
    QWidget* widget;
    std::vector<ShownWidget> inside;
};

ReadingBox boxOf(QWidget* widget, QWidget* page, ShownWidget& shown) {
    ReadingBox box;
    const QPoint corner = widget->mapTo(page, QPoint(0, 0));
    box.frame = {static_cast<double>(corner.x()), static_cast<double>(corner.y()),
                 static_cast<double>(widget->width()), static_cast<double>(widget->height())};
    box.takesFocus = widget != page && takesTabFocus(widget);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A hidden child or a separate window is skipped with all it contains. Both vectors grow
        // together here, so an index in one means the same widget in the other.
        if (!child->isWindow() && child->isVisible()) {
            shown.inside.push_back({child, {}});
            box.inside.push_back(boxOf(child, page, shown.inside.back()));
        }
    }
    return box;
}

} // namespace

std::vector<QWidget*> ReadingOrderFocus::controls(QWidget* page) {
    ShownWidget shown{page, {}};
    const ReadingBox box = boxOf(page, page, shown);
    std::vector<QWidget*> controls;
    for (const ReadingOrder::Path& path : ReadingOrder::of(box)) {
        const ShownWidget* at = &shown;
        for (const int place : path) {
            at = &at->inside[static_cast<std::size_t>(place)];
        }
        controls.push_back(at->widget);
    }
    return controls;
}

QWidget* ReadingOrderFocus::next(QWidget* page, const QWidget* from, bool forward) {
    const std::vector<QWidget*> controls = ReadingOrderFocus::controls(page);
    if (controls.empty()) {
        return nullptr;
    }
    const auto found = std::ranges::find(controls, from);
    if (found == controls.end()) {
        return forward ? controls.front() : controls.back();
    }
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    const std::ptrdiff_t place = found - controls.begin();
    // Going back adds count - 1 to keep the sum from turning negative: of 3 controls, place 0
    // gives (0 + 2) % 3 = 2.
    return controls[static_cast<std::size_t>((place + (forward ? 1 : count - 1)) % count)];
}

} // namespace kestrune
