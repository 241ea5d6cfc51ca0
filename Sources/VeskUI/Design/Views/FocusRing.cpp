#include "VeskUI/Design/Views/FocusRing.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/ScrollIntoSight.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>

namespace kestrune {

namespace {

constexpr const char* leftToControlProperty = "kestruneFocusRingLeftToControl";
constexpr const char* cornerRadiusProperty = "kestruneFocusRingRadius";
FocusRing* sharedRing = nullptr;

bool isTextField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

// A field without a frame of its own sits in a surface that draws its outline: the ring goes
// around that surface.
QWidget* outlineOf(QWidget* control) {
    const auto* field = qobject_cast<const QLineEdit*>(control);
    if (field != nullptr && !field->hasFrame() && control->parentWidget() != nullptr &&
        !control->isWindow()) {
        return control->parentWidget();
    }
    return control;
}

double cornerRadiusOf(const QWidget* outline) {
    const QVariant radius = outline->property(cornerRadiusProperty);
    if (radius.isValid()) {
        return radius.toDouble();
    }
    // Round and capsule controls are as high as their rounding is wide; larger ones are cards
    // and tiles with the kit's card corners.
    const double height = outline->height();
    return height <= 44 ? std::min(outline->width(), outline->height()) / 2.0 : 12.0;
}

// Scrolls every view the outline is in, the innermost first, until it shows whole with its ring.
void bringIntoSight(const QWidget* outline) {
    constexpr int room = Theme::Focus::ringRoom;
    for (QWidget* each = outline->parentWidget(); each != nullptr && !each->isWindow();
         each = each->parentWidget()) {
        auto* scroller = qobject_cast<QScrollArea*>(each);
        if (scroller == nullptr || scroller->widget() == nullptr) {
            continue;
        }
        const QRect shape(outline->mapTo(scroller->widget(), QPoint(0, 0)), outline->size());
        const QSize shown = scroller->viewport()->size();
        QScrollBar* across = scroller->horizontalScrollBar();
        QScrollBar* down = scroller->verticalScrollBar();
        across->setValue(
            static_cast<int>(offsetShowing(across->value(), shown.width(), shape.x(), shape.width(), room)));
        down->setValue(
            static_cast<int>(offsetShowing(down->value(), shown.height(), shape.y(), shape.height(), room)));
    }
}

bool isTabStopControl(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && qobject_cast<const QScrollArea*>(widget) == nullptr;
}

// A scroll area holding a control that Tab reaches is no Tab stop itself: its ring would go round
// the whole page. The keys that scroll it (Page Up and Down, the arrows a control leaves unused)
// reach it still from the focused control inside, as a key nobody takes goes on to the parents.
void passOver(QScrollArea* area) {
    if ((area->focusPolicy() & Qt::TabFocus) != 0 &&
        std::ranges::any_of(area->findChildren<QWidget*>(), isTabStopControl)) {
        area->setFocusPolicy(Qt::NoFocus);
    }
}

// The scroll areas round a widget and inside it, as it is polished or put in a new parent: a page
// may be made, and its controls polished, before it goes into its scroll area.
void passOverScrollAreasAt(QWidget* widget) {
    for (QScrollArea* inside : widget->findChildren<QScrollArea*>()) {
        passOver(inside);
    }
    for (QWidget* each = widget; each != nullptr; each = each->isWindow() ? nullptr : each->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(each)) {
            passOver(area);
        }
    }
}

// How far past a scrolled view's edge the ring may show: its room where the view is scrolled to
// its end on that side, as nothing of the content lies beyond that edge then; none elsewhere, where
// the ring would show over the content scrolled away.
int roomPast(const QScrollBar* bar, bool atMinimum) {
    return (atMinimum ? bar->value() == bar->minimum() : bar->value() == bar->maximum())
               ? Theme::Focus::ringRoom
               : 0;
}

// Where the ring may show in the window: inside the window and every scrolled view it is in.
QRect visibleArea(const QWidget* outline) {
    const QWidget* window = outline->window();
    QRect area = window->rect();
    for (const QWidget* each = outline->parentWidget(); each != nullptr && each != window;
         each = each->parentWidget()) {
        const auto* scroller = qobject_cast<const QAbstractScrollArea*>(each->parentWidget());
        if (scroller != nullptr && scroller->viewport() == each) {
            const QScrollBar* across = scroller->horizontalScrollBar();
            const QScrollBar* down = scroller->verticalScrollBar();
            area &= QRect(each->mapTo(window, QPoint(0, 0)), each->size())
                        .adjusted(-roomPast(across, true), -roomPast(down, true), roomPast(across, false),
                                  roomPast(down, false));
        }
    }
    return area;
}

// The ring itself: a window's child over everything else in it, blind to the pointer.
class RingOverlay final : public QWidget {
public:
    explicit RingOverlay(QWidget* window)
        : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

    // The ring around `shape` (in the window's coordinates), shown only inside `area`.
    void ring(const QRectF& shape, double radius, const QRect& area) {
        shape_ = shape;
        radius_ = radius;
        constexpr int room = Theme::Focus::ringRoom;
        const QRect bounds = shape.toAlignedRect().adjusted(-room, -room, room, room);
        const QRect shown = bounds & area;
        isWhole_ = shown == bounds;
        if (shown.isEmpty()) {
            hide();
            return;
        }
        setGeometry(shown);
        raise();
        show();
        update();
    }

    // Whether the last ring placed shows all of it.
    bool isWhole() const { return isWhole_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double outset = Theme::Focus::ringGap + Theme::Focus::ringWidth / 2;
        const QRectF path = shape_.translated(-QPointF(pos())).adjusted(-outset, -outset, outset, outset);
        painter.setPen(QPen(colorOf(Palette::accent()), Theme::Focus::ringWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(path, radius_ + outset));
    }

private:
    QRectF shape_;
    double radius_ = 0;
    bool isWhole_ = false;
};

} // namespace

FocusRing::FocusRing() {
    qApp->installEventFilter(this);
}

void FocusRing::install() {
    if (sharedRing == nullptr) {
        sharedRing = new FocusRing;
        sharedRing->setParent(qApp);
    }
}

void FocusRing::remove() {
    if (sharedRing != nullptr) {
        delete sharedRing->overlay_.data();
        delete sharedRing;
        sharedRing = nullptr;
    }
}

void FocusRing::leaveTo(QWidget* control) {
    control->setProperty(leftToControlProperty, true);
}

void FocusRing::setCornerRadius(QWidget* control, double radius) {
    control->setProperty(cornerRadiusProperty, radius);
}

QWidget* FocusRing::ringed() {
    if (sharedRing == nullptr || sharedRing->overlay_ == nullptr || !sharedRing->overlay_->isVisible()) {
        return nullptr;
    }
    return sharedRing->control_;
}

bool FocusRing::showsWhole() {
    return ringed() != nullptr && static_cast<const RingOverlay*>(sharedRing->overlay_.data())->isWhole();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
        if (watched->isWidgetType()) {
            passOverScrollAreasAt(static_cast<QWidget*>(watched));
        }
        break;
    case QEvent::FocusIn:
        if (watched->isWidgetType()) {
            focusMoved(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
        }
        break;
    case QEvent::FocusOut:
        if (watched == control_ &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            focusMoved(nullptr, static_cast<QFocusEvent*>(event)->reason());
        }
        break;
    case QEvent::ParentChange:
        if (watched->isWidgetType()) {
            passOverScrollAreasAt(static_cast<QWidget*>(watched));
        }
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (control_ != nullptr && watched->isWidgetType() &&
            (watched == control_ || static_cast<QWidget*>(watched)->isAncestorOf(control_))) {
            place();
        }
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::focusMoved(QWidget* now, Qt::FocusReason reason) {
    // Coming back to a window or from a menu keeps the ring as it was.
    const bool keepsShowing =
        (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) && now == control_;
    const bool wasShowing = overlay_ != nullptr && overlay_->isVisible();
    control_ = now;
    if (now == nullptr || now->property(leftToControlProperty).toBool() ||
        qobject_cast<QAbstractItemView*>(now) != nullptr ||
        (reason == Qt::MouseFocusReason && !isTextField(now)) || (keepsShowing && !wasShowing)) {
        if (overlay_ != nullptr) {
            overlay_->hide();
        }
        control_ = nullptr;
        return;
    }
    // A control reached by the keyboard comes into sight; one the pointer or a window's return
    // gave the focus to stays where the user left it.
    if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason) {
        bringIntoSight(outlineOf(now));
    }
    place();
}

void FocusRing::place() {
    if (control_ == nullptr) {
        return;
    }
    QWidget* outline = outlineOf(control_);
    QWidget* window = outline->window();
    if (overlay_ == nullptr || overlay_->parentWidget() != window) {
        delete overlay_.data();
        overlay_ = window == outline ? nullptr : new RingOverlay(window);
    }
    if (overlay_ == nullptr) {
        return;
    }
    if (!outline->isVisible()) {
        overlay_->hide();
        return;
    }
    const QRectF shape(outline->mapTo(window, QPoint(0, 0)), outline->size());
    static_cast<RingOverlay*>(overlay_.data())->ring(shape, cornerRadiusOf(outline), visibleArea(outline));
}

} // namespace kestrune

#include "moc_FocusRing.cpp"
