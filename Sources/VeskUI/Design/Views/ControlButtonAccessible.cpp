#include "VeskUI/Design/Views/ControlButtonAccessible.hpp"

#include "VeskUI/Design/Views/Kit.hpp"

#include <QAbstractButton>
#include <mutex>

namespace kestrune {

namespace {

// Asked for each class of a widget's line from its own up: a kit button whose own class, or a
// class between, has an interface of its own never comes this far.
QAccessibleInterface* controlButtonAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(ControlButton::staticMetaObject.className()) && object->isWidgetType()) {
        return new ControlButtonAccessible(static_cast<ControlButton*>(object));
    }
    return nullptr;
}

// A button's text as it is read: "&&" is an ampersand, a single "&" only marks the shortcut letter.
QString withoutMnemonics(const QString& text) {
    QString read;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == QLatin1Char('&')) {
            if (++at == text.size()) {
                break;
            }
        }
        read += text[at];
    }
    return read;
}

} // namespace

ControlButtonAccessible::ControlButtonAccessible(QAbstractButton* button, QAccessible::Role role)
    : QAccessibleWidget(button, role) {}

void ControlButtonAccessible::install() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(controlButtonAccessible); });
}

QAbstractButton* ControlButtonAccessible::button() const {
    return static_cast<QAbstractButton*>(widget());
}

QAccessible::Role ControlButtonAccessible::role() const {
    const QAccessible::Role given = QAccessibleWidget::role();
    return given == QAccessible::Button && button()->isCheckable() ? QAccessible::CheckBox : given;
}

QAccessible::State ControlButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    if (button()->isCheckable()) {
        state.checkable = true;
        state.checked = button()->isChecked();
    }
    return state;
}

QString ControlButtonAccessible::text(QAccessible::Text kind) const {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) {
        return withoutMnemonics(button()->text());
    }
    return text;
}

QString ControlButtonAccessible::clickAction() const {
    return button()->isCheckable() ? toggleAction() : pressAction();
}

QStringList ControlButtonAccessible::actionNames() const {
    QStringList names;
    if (button()->isEnabled()) {
        names << clickAction();
    }
    return names << QAccessibleWidget::actionNames();
}

void ControlButtonAccessible::doAction(const QString& name) {
    if (name == clickAction()) {
        if (button()->isEnabled()) {
            button()->click();
        }
        return;
    }
    QAccessibleWidget::doAction(name);
}

} // namespace kestrune
