#pragma once

// A kit button as assistive technologies read and work it: a button that presses or, once it is
// checkable, a check box that toggles and says whether it is checked. Either action clicks the
// button as the pointer does, so that its owner decides what the click means: a toggle that only
// flipped the button's own state would show a choice nobody made (the page tab checked, the page
// unchanged). Buttons read out with more than this build on it.

#include <QAccessibleWidget>

class QAbstractButton;

namespace kestrune {

class ControlButtonAccessible : public QAccessibleWidget {
public:
    explicit ControlButtonAccessible(QAbstractButton* button, QAccessible::Role role = QAccessible::Button);

    // A checkable button given the plain button role is read as a check box.
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // The name falls back on the button's own text, as Qt's buttons do.
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

    // Serves every kit button that has no interface of its own, once per process.
    static void install();

protected:
    QAbstractButton* button() const;
    // Press or Toggle, whichever the button answers.
    QString clickAction() const;
};

} // namespace kestrune
