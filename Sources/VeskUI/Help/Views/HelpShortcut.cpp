#include "VeskUI/Help/Views/HelpShortcut.hpp"

#include <QWidget>

namespace kestrune {

HelpShortcut::HelpShortcut(std::function<void()> present, QWidget* window)
    : QShortcut(window) {
    setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Question)});
    setContext(Qt::WindowShortcut);
    // Where the layout reports the key both ways, both sequences match and Qt calls it ambiguous.
    connect(this, &QShortcut::activated, this, present);
    connect(this, &QShortcut::activatedAmbiguously, this, std::move(present));
}

} // namespace kestrune

#include "moc_HelpShortcut.cpp"
