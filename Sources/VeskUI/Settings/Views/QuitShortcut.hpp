#pragma once

// Ctrl+Q quits the application at once, without asking, whenever the window that holds it is
// active. It is a shortcut of the window, not a widget: it takes no room and assistive technologies
// never meet it.

#include <QShortcut>

class QWidget;

namespace kestrune {

class AppServices;

class QuitShortcut final : public QShortcut {
    Q_OBJECT

public:
    // The services outlive the window.
    QuitShortcut(AppServices& services, QWidget* window);
};

} // namespace kestrune
