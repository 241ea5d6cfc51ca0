#pragma once

#include "VeskEngine/ActionCompletion.hpp"

namespace kestrune {

// What the user's desktop does itself: locking the session's screen, opening its search.
class DesktopActing {
public:
    virtual ~DesktopActing() = default;

    virtual void lockScreen(ActionCompletion done) = 0;
    virtual void openSearch(ActionCompletion done) = 0;
    // The shell's overview of windows and workspaces where the window manager can ask for it, else
    // Super where that is the desktop's key for it (GNOME Shell); unsupported where it has none.
    virtual void showOverview(ActionCompletion done) = 0;
};

} // namespace kestrune
