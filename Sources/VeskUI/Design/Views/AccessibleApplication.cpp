#include "VeskUI/Design/Views/AccessibleApplication.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <mutex>

namespace kestrune {

namespace {

QAccessibleInterface* applicationAccessible(const QString&, QObject* object) {
    return object == QCoreApplication::instance() ? new AccessibleApplication : nullptr;
}

} // namespace

int AccessibleApplication::childCount() const {
    return QAccessibleApplication::childCount() + static_cast<int>(shownPopups().size());
}

int AccessibleApplication::indexOfChild(const QAccessibleInterface* child) const {
    if (const int window = QAccessibleApplication::indexOfChild(child); window >= 0 || child == nullptr) {
        return window;
    }
    const auto popup = shownPopups().indexOf(child->object());
    return popup < 0 ? -1 : QAccessibleApplication::childCount() + static_cast<int>(popup);
}

QAccessibleInterface* AccessibleApplication::child(int index) const {
    const int windows = QAccessibleApplication::childCount();
    if (index < windows) {
        return QAccessibleApplication::child(index);
    }
    const QObjectList popups = shownPopups();
    return index - windows < popups.size() ? QAccessible::queryAccessibleInterface(popups.at(index - windows))
                                           : nullptr;
}

void AccessibleApplication::install() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(applicationAccessible); });
}

QObjectList AccessibleApplication::shownPopups() {
    QObjectList popups;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->type() == Qt::Popup && window->isVisible()) {
            if (QAccessibleInterface* root = window->accessibleRoot();
                root != nullptr && root->object() != nullptr) {
                popups.append(root->object());
            }
        }
    }
    return popups;
}

} // namespace kestrune
