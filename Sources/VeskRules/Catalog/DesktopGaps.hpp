#pragma once

// The functions that ask the desktop itself (its views and panels, the dock, the file manager's
// folder) and that a kind of desktop has no way to do: pressed there, they answer `sentence`, and
// before the press the action picker and the key's tile say the same. The gaps are the desktops'
// own, not Kestrune's: X11 window managers have no overview, app grid, notification list, quick
// settings or screenshot tool of their own that another program can ask for (a key one binds
// runs whatever tool its configuration names, if that is installed); sway has none of the
// shell's views and leaves screenshots to tools of the user's choosing; Plasma's notifications and quick
// settings live in its panel's tray, which nothing outside the panel opens; GNOME Shell has no way to show
// the desktop, spread one app's windows or open an emoji picker. What depends on the window
// manager or the programs at hand (showing the desktop on X11, Plasma's launcher while
// plasmashell runs, its overview where KWin draws its effects, its screenshot tool where it is
// installed) is not listed.

#include "Platform/Session/DesktopSession.hpp"
#include "VeskRules/Actions/Action.hpp"

#include <string_view>

namespace kestrune {

struct DesktopGaps {
    // The Portuguese sentence, the translation key the press and the marks share.
    static constexpr std::string_view sentence = "Este comando não funciona neste ambiente de trabalho.";

    static bool lacks(DesktopKind desktop, const Action& action);
};

} // namespace kestrune
