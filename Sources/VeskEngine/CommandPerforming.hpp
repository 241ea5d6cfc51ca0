#pragma once

#include "VeskEngine/ActionError.hpp"
#include "VeskRules/Catalog/SystemCommand.hpp"
#include "VeskRules/Catalog/WindowCommand.hpp"

#include <functional>
#include <string>

namespace kestrune {

// The completion of work that finishes later, called once on the main loop.
using ActionCompletion = std::move_only_function<void(ActionResult)>;

// What the desktop shows on request: the desktop itself with the windows put aside, the frontmost
// app's windows spread out, one of the shell's own panels, or its overview of every window and
// workspace.
enum class DesktopView {
    desktop,
    frontmostAppWindows,
    appGrid,
    notifications,
    controlCenter,
    emojiPicker,
    overview
};

// What the window manager does itself, asked by a key or the knob: the focused window's own
// commands (its full-screen state among them), and steps between workspaces or between the
// frontmost app's windows.
enum class WindowManagerAction {
    minimizeWindow,
    closeWindow,
    toggleFullScreen,
    previousWorkspace,
    nextWorkspace,
    previousAppWindow,
    nextAppWindow
};

// Moves and resizes the frontmost window, and shows the desktop's views.
class WindowManaging {
public:
    virtual ~WindowManaging() = default;

    virtual void perform(WindowCommand command, ActionCompletion done) = 0;
    virtual void perform(WindowManagerAction action, ActionCompletion done) = 0;
    // A view shown already is put away again.
    virtual void show(DesktopView view, ActionCompletion done) = 0;
};

// Performs the system commands, and opens an address built from the selected text.
class SystemCommanding {
public:
    virtual ~SystemCommanding() = default;

    virtual void perform(SystemCommand command, ActionCompletion done) = 0;
    // `addressTemplate` holds the selection placeholder; the selection is read, put in and the
    // address opened.
    virtual void openURL(std::string addressTemplate, ActionCompletion done) = 0;
};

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
