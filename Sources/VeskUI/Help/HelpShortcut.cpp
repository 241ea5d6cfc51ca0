#include "VeskUI/Help/HelpShortcut.hpp"

#include "VeskUI/AppStore.hpp"

#include <QShortcut>
#include <QWidget>

namespace kestrune {

QShortcut* installHelpShortcut(QWidget* window, AppStore& store) {
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Question)});
    shortcut->setContext(Qt::WindowShortcut);
    // Where the layout reports the key both ways, both sequences match and Qt calls it ambiguous.
    const auto present = [&store] { store.presentHelp(); };
    QObject::connect(shortcut, &QShortcut::activated, window, present);
    QObject::connect(shortcut, &QShortcut::activatedAmbiguously, window, present);
    return shortcut;
}

} // namespace kestrune
