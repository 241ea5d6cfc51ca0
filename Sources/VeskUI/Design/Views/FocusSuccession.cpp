/*
 * Keeps the keyboard focus inside one area of a window when the control that has it is hidden or
 * destroyed. Each time a control in the area takes the focus, a record is made of what it was,
 * where it stood and what showed around it. When that control goes, the search for a successor is
 * queued on the event loop, so that replacements built meanwhile can be found, and it works from
 * the record alone. A newer focus in the area cancels a queued search. A page can also be offered
 * the focus when it shows, and a place can be kept and returned to later.
 */
#include "VeskUI/Design/Views/FocusSuccession.hpp"

#include "VeskUI/Design/Views/ReadingOrderFocus.hpp"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <algorithm>
#include <ranges>
#include <utility>

namespace kestrune {

namespace {

// The marks live on the widgets as dynamic properties, so they go with the widget. One never set
// reads as false.
constexpr const char* startsOverProperty = "kestruneFocusStartsOver";
constexpr const char* defaultProperty = "kestruneFocusDefault";
constexpr const char* asideProperty = "kestruneFocusAside";

bool isMarkedDefault(const QWidget* control) {
    return control->property(defaultProperty).toBool();
}

// Asks the accessibility interface first because it can supply a name, such as a button's text,
// where accessibleName is empty.
QString spokenName(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : control->accessibleName();
}

// Frames are in the area's coordinates so that controls under different parents can be compared.
// The control must be inside the area, as mapTo requires.
QRect frameIn(const QWidget* control, const QWidget* area) {
    return {control->mapTo(area, QPoint(0, 0)), control->size()};
}

// Centres at (10, 10) and (40, 50) are 30 + 40 = 70 apart.
int distance(const QRect& one, const QRect& other) {
    return (one.center() - other.center()).manhattanLength();
}

} // namespace

FocusSuccession::FocusSuccession(QWidget* area)
    : QObject(area)
    , area_(area) {
    // The filter sits on the application and so sees events of widgets in every window;
    // eventFilter has to narrow them to the area itself.
    qApp->installEventFilter(this);
}

// hold reads this mark from the parents of the focused control below the area, not from the
// control itself or the area.
void FocusSuccession::startsOver(QWidget* page) {
    page->setProperty(startsOverProperty, true);
}

void FocusSuccession::marksDefault(QWidget* button) {
    button->setProperty(defaultProperty, true);
}

void FocusSuccession::passesOver(QWidget* control) {
    control->setProperty(asideProperty, true);
}

namespace {

void giveFocusIn(QWidget* page, QWidget* preferred) {
    const QWidget* focused = QApplication::focusWidget();
    // A visible Tab stop anywhere in the same window keeps the focus, even outside the page. A
    // focused widget that Tab does not reach gives way.
    const bool controlHasIt = focused != nullptr && focused->window() == page->window() &&
                              (focused->focusPolicy() & Qt::TabFocus) != 0 && focused->isVisible();
    if (controlHasIt) {
        return;
    }
    if (preferred != nullptr && preferred->isVisible() && page->isAncestorOf(preferred)) {
        preferred->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::vector<QWidget*> controls = ReadingOrderFocus::controls(page);
    // Removed before the default is looked for, so a page holding only such controls gets no
    // focus.
    std::erase_if(controls, [](const QWidget* control) { return control->property(asideProperty).toBool(); });
    const auto marked = std::ranges::find_if(controls, isMarkedDefault);
    if (QWidget* chosen = marked != controls.end() ? *marked
                          : controls.empty()       ? nullptr
                                                   : controls.front()) {
        chosen->setFocus(Qt::OtherFocusReason);
    }
}

// Offers the focus once the page first shows: the first page of a window is made before the window.
class FocusOnShow final : public QObject {
public:
    FocusOnShow(QWidget* page, QWidget* preferred)
        : QObject(page)
        , preferred_(preferred) {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* page = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(
                page, [page, preferred = preferred_] { giveFocusIn(page, preferred); }, Qt::QueuedConnection);
            // Offers once only. Deletion is deferred because the object is still running its own
            // filter.
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> preferred_;
};

} // namespace

void FocusSuccession::offerFocus(QWidget* page, QWidget* preferred) {
    // The page's visibility is read when the call is delivered, not now, so the caller can finish
    // building and showing it first. The call is dropped if the page is destroyed before that.
    QMetaObject::invokeMethod(
        page,
        [page, preferred = QPointer(preferred)] {
            if (page->isVisible()) {
                giveFocusIn(page, preferred);
            } else {
                new FocusOnShow(page, preferred);
            }
        },
        Qt::QueuedConnection);
}

bool FocusSuccession::awaits(const QWidget* focused) const {
    return pending_ && focused != nullptr && focused == held_.control && !focused->isVisible();
}

void FocusSuccession::keepPlace() {
    // The kind is empty until a first control has been held; a place kept earlier then stays as it
    // is.
    if (held_.kind.isEmpty()) {
        return;
    }
    kept_ = held_;
}

void FocusSuccession::returnToPlace() {
    if (!kept_) {
        return;
    }
    // Otherwise the end of the control held until now would count as the loss of the restored one.
    if (held_.control != nullptr) {
        disconnect(held_.control, &QObject::destroyed, this, nullptr);
    }
    // The kept control is gone with its part: its successor is chosen as for any control that
    // went, once the part's new controls show.
    held_ = *std::exchange(kept_, std::nullopt);
    // Coming back should find the same control again, so the counterpart is searched for even on a
    // page that starts over.
    held_.startsOver = false;
    lostWhileAway_ = false;
    if (held_.control != nullptr && held_.control->isVisible()) {
        held_.control->setFocus(held_.byPointer ? Qt::MouseFocusReason : Qt::OtherFocusReason);
        return;
    }
    pending_ = true;
    QMetaObject::invokeMethod(this, &FocusSuccession::succeed, Qt::QueuedConnection);
}

bool FocusSuccession::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (widget != area_ && area_->isAncestorOf(widget)) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (lostWhileAway_ && reason == Qt::ActiveWindowFocusReason) {
                // Qt's own pick as the window comes back after its control went meanwhile (under a
                // sheet over it, say): the successor takes it instead.
                lostWhileAway_ = false;
                // Qt's pick is not held, because successor still needs the record of the control
                // that went.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (QWidget* next = successor()) {
                            next->setFocus(Qt::OtherFocusReason);
                        }
                    },
                    Qt::QueuedConnection);
            } else {
                hold(widget, reason);
            }
        }
        break;
    case QEvent::Hide:
        // A held control that no longer has the focus may hide without needing a successor. Hiding
        // a parent counts as hiding the control.
        if (held_.control != nullptr && held_.control->hasFocus() &&
            (widget == held_.control || widget->isAncestorOf(held_.control))) {
            lose();
        }
        break;
    default:
        break;
    }
    return false;
}

void FocusSuccession::hold(QWidget* control, Qt::FocusReason reason) {
    if (held_.control != nullptr) {
        disconnect(held_.control, &QObject::destroyed, this, nullptr);
    }
    // Cancels a search already queued: succeed returns at once when it finds this false.
    pending_ = false;
    lostWhileAway_ = false;
    held_ = {.control = control,
             .kind = QString::fromLatin1(control->metaObject()->className()),
             .name = spokenName(control),
             .frame = frameIn(control, area_),
             .byPointer = reason == Qt::MouseFocusReason,
             .startsOver = false,
             .around = {},
             .shown = {}};
    for (QWidget* around = control->parentWidget(); around != nullptr && around != area_;
         around = around->parentWidget()) {
        held_.around.emplace_back(around);
        held_.startsOver = held_.startsOver || around->property(startsOverProperty).toBool();
    }
    // Taken as the focus arrives, so a control that appears later counts as new even if it came
    // before the loss.
    for (QWidget* shown : ReadingOrderFocus::controls(area_)) {
        held_.shown.emplace_back(shown);
    }
    // Deleted with the focus, a control may never be hidden first.
    connect(control, &QObject::destroyed, this, &FocusSuccession::lose);
}

void FocusSuccession::lose() {
    // Hiding and destruction can both report one loss; the first queues the search and the second
    // adds nothing.
    if (!pending_) {
        pending_ = true;
        QMetaObject::invokeMethod(this, &FocusSuccession::succeed, Qt::QueuedConnection);
    }
}

void FocusSuccession::succeed() {
    if (!pending_) {
        return; // another control took the focus meanwhile
    }
    pending_ = false;
    QWidget* focused = QApplication::focusWidget();
    // The focus is not pulled out of another window. The loss is noted and settled when the area's
    // window is active again.
    if (focused != nullptr && focused->window() != area_->window()) {
        lostWhileAway_ = held_.control == nullptr || !held_.control->isVisible();
        return;
    }
    if (focused != nullptr && focused != held_.control && focused != area_) {
        return;
    }
    if (held_.control != nullptr && held_.control->isVisible()) {
        return; // shown again
    }
    if (QWidget* next = successor()) {
        // Passing on the mouse reason keeps FocusRing from drawing a ring round a button after a
        // click; the other reason shows one and scrolls the control into sight.
        next->setFocus(held_.byPointer ? Qt::MouseFocusReason : Qt::OtherFocusReason);
    }
}

QWidget* FocusSuccession::successor() const {
    const std::vector<QWidget*> controls = ReadingOrderFocus::controls(area_);
    if (QWidget* counterpart = held_.startsOver ? nullptr : counterpartIn(controls)) {
        return counterpart;
    }
    // The innermost part of the window that stayed in sight and still holds a control, and what
    // came into sight there: a list whose last row went leaves nothing in the list itself.
    const auto wasShown = [this](QWidget* control) {
        return std::ranges::any_of(held_.shown,
                                   [control](const QPointer<QWidget>& shown) { return shown == control; });
    };
    // An info button is chosen only as the counterpart of one that went.
    const auto isMain = [](const QWidget* control) { return !control->property(asideProperty).toBool(); };
    std::vector<QWidget*> parts;
    for (const QPointer<QWidget>& around : held_.around) {
        if (around != nullptr && around->isVisible()) {
            parts.push_back(around.data());
        }
    }
    // Parts run from the innermost outwards, with the area last, so no successor is found only
    // when the area has no main control left.
    parts.push_back(area_);
    for (QWidget* part : parts) {
        const auto inPart = [part](QWidget* control) { return part->isAncestorOf(control); };
        QWidget* first = nullptr;
        QWidget* firstCome = nullptr;
        // With A shown before, B new and C new and marked default, C is chosen; without the mark B
        // is, and if all three were shown before, A. A default that was already in sight gets no
        // preference.
        for (QWidget* control : controls | std::views::filter(inPart) | std::views::filter(isMain)) {
            if (!wasShown(control)) {
                if (isMarkedDefault(control)) {
                    return control;
                }
                firstCome = firstCome != nullptr ? firstCome : control;
            }
            first = first != nullptr ? first : control;
        }
        if (first != nullptr) {
            return firstCome != nullptr ? firstCome : first;
        }
    }
    return nullptr;
}

QWidget* FocusSuccession::counterpartIn(const std::vector<QWidget*>& controls) const {
    // The control rebuilt in the place of the one that went: of its kind and name, the nearest.
    QWidget* counterpart = nullptr;
    for (QWidget* control : controls) {
        // Class and name must match exactly, so a renamed button has no counterpart. Of two
        // matches 70 and 20 away the second wins, and a tie keeps the earlier one.
        if (QString::fromLatin1(control->metaObject()->className()) == held_.kind &&
            spokenName(control) == held_.name &&
            (counterpart == nullptr || distance(frameIn(control, area_), held_.frame) <
                                           distance(frameIn(counterpart, area_), held_.frame))) {
            counterpart = control;
        }
    }
    return counterpart;
}

} // namespace kestrune

#include "moc_FocusSuccession.cpp"
