#pragma once

// The application as assistive technologies read it: its windows and, while one is shown, the
// popup it opened (a menu, a combo box's list). Qt's own leaves popups out of the application's
// children, so a reader that walks the tree never reaches a menu's entries by name.

#include <QAccessibleObject>

namespace kestrune {

class AccessibleApplication : public QAccessibleApplication {
public:
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* child(int index) const override;

    // Serves the application object from now on; to be called before anything reads it out.
    static void install();

private:
    // The popups shown now, after the windows.
    static QObjectList shownPopups();
};

} // namespace kestrune
