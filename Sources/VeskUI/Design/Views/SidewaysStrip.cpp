#include "VeskUI/Design/Views/SidewaysStrip.hpp"

#include "VeskUI/Design/ScrollIntoSight.hpp"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kestrune {

SidewaysStrip::SidewaysStrip(QWidget* parent)
    : QScrollArea(parent)
    , edgeFade_(new QGraphicsOpacityEffect(this)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->setGraphicsEffect(edgeFade_);
    const QScrollBar* bar = horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { refreshEdgeFade(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { refreshEdgeFade(); });
    // An item the focus moves to, from inside the row or from outside it, scrolls into view; the
    // focus a window gives on showing leaves the row where it is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (before != nullptr && now != nullptr && widget() != nullptr && widget()->isAncestorOf(now)) {
            if (const std::optional<int> offset = offsetShowing(now)) {
                horizontalScrollBar()->setValue(*offset);
            }
        }
    });
    refreshEdgeFade();
}

bool SidewaysStrip::fadesLeadingEdge() const {
    return horizontalScrollBar()->value() > horizontalScrollBar()->minimum();
}

bool SidewaysStrip::fadesTrailingEdge() const {
    return horizontalScrollBar()->value() < horizontalScrollBar()->maximum();
}

void SidewaysStrip::setEdgeRoom(double room) {
    edgeRoom_ = room;
    refreshEdgeFade();
}

std::optional<int> SidewaysStrip::offsetShowing(const QWidget* item) const {
    const QScrollBar* bar = horizontalScrollBar();
    const double target =
        kestrune::offsetShowing(bar->value(), viewport()->width(), item->mapTo(widget(), QPoint()).x(),
                                item->width(), edgeFadeWidth + edgeRoom_);
    const int clamped = std::clamp(static_cast<int>(target), bar->minimum(), bar->maximum());
    return clamped == bar->value() ? std::nullopt : std::optional(clamped);
}

void SidewaysStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    refreshEdgeFade();
}

void SidewaysStrip::refreshEdgeFade() {
    const bool leading = fadesLeadingEdge();
    const bool trailing = fadesTrailingEdge();
    const double width = viewport()->width();
    // A row that shows whole is drawn as it is, without going through the mask.
    edgeFade_->setEnabled((leading || trailing) && width > 0);
    if (!edgeFade_->isEnabled()) {
        return;
    }
    const double room = std::min(edgeRoom_, width / 4) / width;
    const double fade = std::min(edgeFadeWidth, width / 4) / width;
    QLinearGradient mask(0, 0, width, 0);
    mask.setColorAt(0, leading ? Qt::transparent : Qt::black);
    mask.setColorAt(room, leading ? Qt::transparent : Qt::black);
    mask.setColorAt(room + fade, Qt::black);
    mask.setColorAt(1 - room - fade, Qt::black);
    mask.setColorAt(1 - room, trailing ? Qt::transparent : Qt::black);
    mask.setColorAt(1, trailing ? Qt::transparent : Qt::black);
    edgeFade_->setOpacityMask(mask);
}

void SidewaysStrip::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    const int before = bar->value();
    bar->setValue(before - step * bar->singleStep() / 40);
    event->setAccepted(bar->value() != before);
}

} // namespace kestrune
