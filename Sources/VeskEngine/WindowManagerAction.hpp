#pragma once

namespace kestrune {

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

} // namespace kestrune
