#pragma once

#include <QIcon>

namespace kestrune {

// The application's icon: the desktop theme's icon of the application's ID, the name its desktop
// entry gives (an install puts ours in the hicolor theme, and a theme may draw its own), else the
// one built into the program at every size, so that a run from the build tree has it too. The
// window, the tray and the views that show the application's icon use it.
QIcon applicationIcon();

} // namespace kestrune
