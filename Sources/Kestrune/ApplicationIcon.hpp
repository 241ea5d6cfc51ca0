#pragma once

#include <QIcon>
#include <optional>

namespace kestrune {

// The application's icon, at the sizes a panel, a window's frame and a tray draw it, up to 128 px.
// It is the application's window icon, which the tray shows too.
//
// The one built into the program, so that a run from the build tree has it too: at hand at once.
QIcon builtInApplicationIcon();
// Gives the application the built-in icon unless it already has one (the theme's, say). Decoding it
// and handing it to the display cost a start some 5 ms, which the window's first frame needs and its
// appearing does not: it comes right after the window is asked for.
void ensureApplicationIcon();
// The desktop theme's icon of the application's ID, the name its desktop entry gives (an install
// puts ours in the hicolor theme, and a theme may draw its own), when the theme has one. Looking it
// up loads the toolkit's icon engines and reads the theme's folders, which the window need not
// wait for: the built-in icon stands in until then.
std::optional<QIcon> themedApplicationIcon();

} // namespace kestrune
