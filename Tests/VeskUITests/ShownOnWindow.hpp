#pragma once

// What of a widget a person sees on its window, once the layouts have had their say.

#include <QApplication>
#include <QRect>
#include <QWidget>

namespace kestrune::testing {

// A growing field asks its layout, which asks the one around it, one posted request at a time: the
// requests are handed out until the outermost has had its turn.
inline void settleLayouts() {
    for (int round = 0; round < 12; ++round) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// How much of the widget shows on its window: what each of its ancestors leaves of it.
inline int shownHeight(const QWidget* widget) {
    QRect shown(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (const QWidget* around = widget->parentWidget(); around != nullptr; around = around->parentWidget()) {
        shown &= QRect(around->mapTo(widget->window(), QPoint(0, 0)), around->size());
    }
    return shown.height();
}

} // namespace kestrune::testing
