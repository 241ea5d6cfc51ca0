/*
 * Scrolls a row sideways with hidden scroll bars and fades it out at whichever edge hides more of
 * it. The horizontal scroll bar holds the position: the wheel and focus changes write to it, and
 * its signals bring the fade up to date. The fade is an opacity mask on the viewport, so widgets
 * laid over the strip as its own children are not faded. An accessibility factory, installed along
 * with the first strip, lets screen readers find those widgets as well.
 */
#include "VeskUI/Design/Views/SidewaysStrip.hpp"

#include "VeskUI/Design/ScrollIntoSight.hpp"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace kestrune {

namespace {

// Qt reads a scroll area as its viewport and its scroll bars alone, which would leave what a host
// lays over the strip's edges (its scroll buttons) out of a screen reader's reach: the strip reads
// as its viewport, then each of its other widgets. It never shows scroll bars.
class SidewaysStripAccessible final : public QAccessibleWidget {
public:
    explicit SidewaysStripAccessible(SidewaysStrip* strip)
        : QAccessibleWidget(strip, QAccessible::Client) {}

    // The count, the lookup by index and the reverse lookup each build the list anew, so they
    // agree as long as the strip's children stay the same between the calls.
    int childCount() const override { return static_cast<int>(readChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> read = readChildren();
        return index >= 0 && index < static_cast<int>(read.size())
                   ? QAccessible::queryAccessibleInterface(read[static_cast<std::size_t>(index)])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> read = readChildren();
        // A null child is looked up as a null object, which the list never holds, so the answer is
        // -1.
        const auto found = std::ranges::find(read, child != nullptr ? child->object() : nullptr);
        return found == read.end() ? -1 : static_cast<int>(found - read.begin());
    }

private:
    std::vector<QWidget*> readChildren() const {
        const auto* strip = static_cast<const SidewaysStrip*>(widget());
        std::vector<QWidget*> read{strip->viewport()};
        // Qt puts each scroll bar inside a container widget that is a child of the scroll area, so
        // the containers are what has to be left out, not the bars.
        const std::array<const QWidget*, 2> bars{strip->horizontalScrollBar()->parentWidget(),
                                                 strip->verticalScrollBar()->parentWidget()};
        for (QObject* object : strip->children()) {
            auto* each = qobject_cast<QWidget*>(object);
            if (each != nullptr && !each->isWindow() && each != strip->viewport() &&
                std::ranges::find(bars, each) == bars.end()) {
                read.push_back(each);
            }
        }
        return read;
    }
};

QAccessibleInterface* sidewaysStripAccessible(const QString& className, QObject* object) {
    // Qt asks the factory with each class name up the object's inheritance, so a class derived
    // from the strip can be matched through this name too. A null answer leaves the object to
    // other factories.
    if (className == QLatin1String(SidewaysStrip::staticMetaObject.className()) && object->isWidgetType()) {
        return new SidewaysStripAccessible(static_cast<SidewaysStrip*>(object));
    }
    return nullptr;
}

} // namespace

SidewaysStrip::SidewaysStrip(QWidget* parent)
    : QScrollArea(parent)
    , edgeFade_(new QGraphicsOpacityEffect(this)) {
    // The factory serves the whole process, so however many strips are made it is installed once.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(sidewaysStripAccessible); });
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->setGraphicsEffect(edgeFade_);
    const QScrollBar* bar = horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { refreshEdgeFade(); });
    // The range changes when the row or the viewport is resized, which can start or end a fade
    // without the value moving.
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
    // A target beyond the ends is brought back into range before the comparison. With a range of 0
    // to 300, a target of 340 becomes 300, and a strip already at 300 gets no offset.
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
    // Gradient stops are shares of the width. At a width of 400 with a room of 40, room is 0.1 and
    // fade 0.07, which puts the stops at 0, 0.1, 0.17, 0.83, 0.9 and 1. The cap of a quarter each
    // makes the two sides meet at 0.5 at worst, so the stops never cross.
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
    // The axis turned further decides; on a tie the vertical one does.
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    const int before = bar->value();
    // A positive turn lowers the value. A turn of 120 with a single step of 20 moves the row by
    // 60.
    bar->setValue(before - step * bar->singleStep() / 40);
    // The bar keeps its value within range, so at an end nothing changes and the ignored event
    // goes on to the parent.
    event->setAccepted(bar->value() != before);
}

} // namespace kestrune

#include "moc_SidewaysStrip.cpp"
