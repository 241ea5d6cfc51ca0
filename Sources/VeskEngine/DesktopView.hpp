#pragma once

namespace kestrune {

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

} // namespace kestrune
