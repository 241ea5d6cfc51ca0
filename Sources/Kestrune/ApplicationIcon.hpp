#pragma once

#include <QIcon>

namespace kestrune {

// The application's icon: the desktop theme's icon of the application's ID, the name its desktop
// entry gives (an install puts ours in the hicolor theme, and a theme may draw its own), else the
// one built into the program, so that a run from the build tree has it too; at the sizes a panel,
// a window's frame and a tray draw it, up to 128 px. It is the application's window icon, which the
// tray shows too.
QIcon applicationIcon();

} // namespace kestrune
