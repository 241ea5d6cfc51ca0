#pragma once

namespace kestrune {

// What the desktop shows on request: the desktop itself with the windows put aside, the frontmost
// app's windows spread out, one of the shell's own panels, its overview of every window and
// workspace, or its own way of taking a screenshot.
enum class DesktopView {
    desktop,
    frontmostAppWindows,
    appGrid,
    notifications,
    controlCenter,
    emojiPicker,
    overview,
    screenshot
};

} // namespace kestrune
