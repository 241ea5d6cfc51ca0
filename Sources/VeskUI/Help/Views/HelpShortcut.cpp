#include "VeskUI/Help/Views/HelpShortcut.hpp"

#include "VeskUI/Store/AppStore.hpp"

#include <QWidget>

namespace kestrune {

HelpShortcut::HelpShortcut(AppStore& store, QWidget* window)
    : QShortcut(window) {
    setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Question)});
    setContext(Qt::WindowShortcut);
    // Where the layout reports the key both ways, both sequences match and Qt calls it ambiguous.
    const auto present = [&store] { store.presentHelp(); };
    connect(this, &QShortcut::activated, this, present);
    connect(this, &QShortcut::activatedAmbiguously, this, present);
}

} // namespace kestrune
