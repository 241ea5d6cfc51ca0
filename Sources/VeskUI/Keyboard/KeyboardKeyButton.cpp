/*
 * Lets one key of the drawing behave as a button while painting nothing itself. Pointer, press and
 * focus changes run the callback given at construction, so that the owner can repaint the key's
 * place. A mouse release keeps its modifiers just long enough for click handlers to ask about
 * them. Screen readers reach the value and the selection through an accessible interface that a
 * factory makes for this class.
 */
#include "VeskUI/Keyboard/KeyboardKeyButton.hpp"

#include "VeskUI/Design/Cards.hpp"

#include <QAccessibleWidget>
#include <QEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <mutex>

namespace kestrune {

namespace {

// A button whose value is what the key shows (its problem or its colour) and that tells whether it
// is selected.
class KeyboardKeyAccessible final : public QAccessibleWidget {
public:
    explicit KeyboardKeyAccessible(KeyboardKeyButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return key()->accessibleValue();
        }
        // Name, description and the other texts stay with Qt's own widget handling.
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = key()->isSelected();
        return state;
    }

private:
    KeyboardKeyButton* key() const { return static_cast<KeyboardKeyButton*>(widget()); }
};

QAccessibleInterface* keyboardKeyAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(KeyboardKeyButton::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new KeyboardKeyAccessible(static_cast<KeyboardKeyButton*>(object));
    }
    // Null tells Qt that this factory does not serve the object, so it goes on to the others.
    return nullptr;
}

} // namespace

// `onChange` must hold a callable: it is run without a check, and an empty std::function would
// throw.
KeyboardKeyButton::KeyboardKeyButton(std::string placementID, bool isCircle, double cornerRadius,
                                     std::function<void()> onChange, QWidget* drawing)
    : ControlButton(drawing)
    , placementID_(std::move(placementID))
    , cornerRadius_(cornerRadius)
    , onChange_(std::move(onChange)) {
    installAccessibility();
    setCircular(isCircle);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(this, &QAbstractButton::pressed, this, [this] { onChange_(); });
    connect(this, &QAbstractButton::released, this, [this] { onChange_(); });
}

void KeyboardKeyButton::installAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(keyboardKeyAccessible); });
}

void KeyboardKeyButton::setSelected(bool isSelected) {
    if (isSelected == isSelected_) {
        return;
    }
    isSelected_ = isSelected;
    // These flags tell which states changed, not their new values, so `selected` is set for a
    // deselection too.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent notice(this, changed);
    QAccessible::updateAccessibility(&notice);
}

bool KeyboardKeyButton::event(QEvent* event) {
    // The base class handles the event first, so the callback runs after the button has taken in
    // the new hover or focus.
    const bool handled = ControlButton::event(event);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        onChange_();
        break;
    default:
        break;
    }
    return handled;
}

void KeyboardKeyButton::paintEvent(QPaintEvent*) {
    // The drawing beneath paints the key.
}

// Outside a mouse release no modifiers are stored, as for a click from the keyboard, and the base
// class answers instead.
bool KeyboardKeyButton::clickExtendsSelection() const {
    if (!releaseModifiers_) {
        return extendsSelection();
    }
    return releaseModifiers_->testFlag(Qt::ShiftModifier) || releaseModifiers_->testFlag(Qt::ControlModifier);
}

void KeyboardKeyButton::mouseReleaseEvent(QMouseEvent* event) {
    // The click is told inside the release; the keys held are those of the release itself.
    releaseModifiers_ = event->modifiers();
    ControlButton::mouseReleaseEvent(event);
    // Cleared after the click handlers have run, or a later keyboard click would still see this
    // release's modifiers.
    releaseModifiers_.reset();
}

bool KeyboardKeyButton::hitButton(const QPoint& position) const {
    if (cornerRadius_ <= 0) {
        return ControlButton::hitButton(position);
    }
    // Half a pixel is added to test the pixel's centre: (0, 0) is tested as (0.5, 0.5).
    return roundedPath(QRectF(rect()), cornerRadius_).contains(QPointF(position) + QPointF(0.5, 0.5));
}

} // namespace kestrune
