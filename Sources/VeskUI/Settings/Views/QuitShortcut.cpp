/*
 * Ties Ctrl+Q to the given window, which owns the shortcut, and passes each activation to the
 * services.
 */
#include "VeskUI/Settings/Views/QuitShortcut.hpp"

#include "VeskUI/Services/AppServices.hpp"

#include <QWidget>

namespace kestrune {

QuitShortcut::QuitShortcut(AppServices& services, QWidget* window)
    : QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window) {
    connect(this, &QShortcut::activated, this, [&services] { services.quit(); });
}

} // namespace kestrune

#include "moc_QuitShortcut.cpp"
