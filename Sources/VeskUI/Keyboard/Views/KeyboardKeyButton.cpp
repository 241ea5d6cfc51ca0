#include "VeskUI/Keyboard/Views/KeyboardKeyButton.hpp"

#include "VeskUI/Design/ThemeMetrics.hpp"
#include "VeskUI/Design/Views/ControlButtonAccessible.hpp"
#include "VeskUI/Design/Views/ExtendsSelection.hpp"
#include "VeskUI/Design/Views/FocusRing.hpp"

#include <QEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <algorithm>
#include <mutex>

namespace kestrune {

namespace {

// A button whose value is what the key shows (its problem or its colour) and that tells whether it
// is selected; pressing it selects the key, as a click does.
class KeyboardKeyAccessible final : public ControlButtonAccessible {
public:
    explicit KeyboardKeyAccessible(KeyboardKeyButton* button)
        : ControlButtonAccessible(button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return key()->accessibleValue();
        }
        return ControlButtonAccessible::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = ControlButtonAccessible::state();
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
    return nullptr;
}

} // namespace

KeyboardKeyButton::KeyboardKeyButton(std::string placementID, bool isCircle, double cornerRadius,
                                     std::function<void()> onChange, QWidget* drawing)
    : ControlButton(drawing)
    , placementID_(std::move(placementID))
    , cornerRadius_(cornerRadius)
    , onChange_(std::move(onChange))
    , hover_(this, Theme::Motion::quick, [this] { onChange_(); })
    , press_(this, Theme::Motion::quick, [this] { onChange_(); })
    , selection_(this, Theme::Motion::quick, [this] { onChange_(); }) {
    installAccessibility();
    setCircular(isCircle);
    // The drawing's selection ring around the key shows its focus.
    FocusRing::leaveTo(this);
    setAttribute(Qt::WA_NoSystemBackground);
    // The key paints nothing and tells the drawing of every change it shows, so Qt need not send
    // each of the drawing's hundred keys a paint event at every frame of a moving light.
    setUpdatesEnabled(false);
    // A press that slides off the key is released too.
    connect(this, &QAbstractButton::pressed, this, [this] { press_.setTarget(1); });
    connect(this, &QAbstractButton::released, this, [this] { press_.setTarget(0); });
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
    if (isVisible()) {
        selection_.setTarget(isSelected ? 1 : 0);
    } else {
        selection_.jumpTo(isSelected ? 1 : 0);
    }
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent notice(this, changed);
    QAccessible::updateAccessibility(&notice);
}

// The spring may overshoot its end a little: the looks are drawn between their two ends.
KeyMotion KeyboardKeyButton::motion() const {
    const auto amount = [](const AnimatedValue& value) { return std::clamp(value.value(), 0.0, 1.0); };
    return {amount(hover_), amount(press_), amount(selection_)};
}

bool KeyboardKeyButton::event(QEvent* event) {
    const bool handled = ControlButton::event(event);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::EnabledChange: {
        // A key put aside under the pointer (the dial in the lights view) lets its hover go too.
        const double hovered = controlState().isHovered ? 1 : 0;
        if (hover_.value() != hovered) {
            hover_.setTarget(hovered);
        }
        break;
    }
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
    releaseModifiers_.reset();
}

bool KeyboardKeyButton::hitButton(const QPoint& position) const {
    if (cornerRadius_ <= 0) {
        return ControlButton::hitButton(position);
    }
    return roundedPath(QRectF(rect()), cornerRadius_).contains(QPointF(position) + QPointF(0.5, 0.5));
}

} // namespace kestrune

#include "moc_KeyboardKeyButton.cpp"
