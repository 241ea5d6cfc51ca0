#include "VeskUI/Settings/Views/QuitShortcut.hpp"

#include "VeskUI/Store/AppStore.hpp"

#include <QWidget>

namespace kestrune {

QuitShortcut::QuitShortcut(AppStore& store, QWidget* window)
    : QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window) {
    connect(this, &QShortcut::activated, this, [&store] { store.quit(); });
}

} // namespace kestrune
