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
    // Super, the key the desktops that have one bind to it.
    virtual void showOverview(ActionCompletion done) = 0;
};

} // namespace kestrune
