#include "VeskEngine/BuiltinTable.hpp"

#include "VeskEngine/StandardCombo.hpp"

#include <array>

namespace kestrune {

namespace {

using B = BuiltinImplementation;

std::array<BuiltinImplementation, enumCount<BuiltinAction>> makeTable() {
    // The desktop's overview of windows and workspaces stands in for the window overview, and the
    // shell's own screenshot tool (the one its Print key opens) for the screenshot; the app's
    // windows, the desktop, the workspaces and the window's own commands are asked of the window
    // manager, which may have no way: few Linux apps bind the combinations that do them on the
    // Mac, and those that do close a tab or a window as they please.
    return {
        B::overview(),                                            // missionControl
        B::desktopView(DesktopView::frontmostAppWindows),         // appWindows
        B::desktopView(DesktopView::desktop),                     // showDesktop
        B::windowManager(WindowManagerAction::previousWorkspace), // spaceLeft
        B::windowManager(WindowManagerAction::nextWorkspace),     // spaceRight
        B::desktopSearch(),                                       // spotlight
        B::desktopView(DesktopView::screenshot),                  // screenshot
        B::screenLock(),                              // lockScreen: ⌃⌘Q would post Ctrl+Q, quitting the app
        B::mediaKey(MediaKey::playPause),             // playPause
        B::mediaKey(MediaKey::next),                  // nextTrack
        B::mediaKey(MediaKey::previous),              // previousTrack
        B::mediaKey(MediaKey::soundUp),               // volumeUp
        B::mediaKey(MediaKey::soundDown),             // volumeDown
        B::mediaKey(MediaKey::mute),                  // mute
        B::mediaKey(MediaKey::brightnessUp),          // brightnessUp
        B::mediaKey(MediaKey::brightnessDown),        // brightnessDown
        B::appShortcut(StandardCombo::copy()),        // copy
        B::appShortcut(StandardCombo::paste()),       // paste
        B::appShortcut(StandardCombo::cut()),         // cut
        B::appShortcut(StandardCombo::undo()),        // undo
        B::appShortcut(StandardCombo::redo()),        // redo
        B::appShortcut(StandardCombo::selectAll()),   // selectAll
        B::appShortcut(StandardCombo::back()),        // back
        B::appShortcut(StandardCombo::forward()),     // forward
        B::appShortcut(StandardCombo::previousTab()), // previousTab
        B::appShortcut(StandardCombo::nextTab()),     // nextTab
        B::appShortcut(StandardCombo::newTab()),      // newTab
        B::appShortcut(StandardCombo::closeTab()),    // closeTab
        B::appShortcut(StandardCombo::reload()),      // reload
        B::windowManager(WindowManagerAction::minimizeWindow), // minimize
        B::windowManager(WindowManagerAction::closeWindow),    // closeWindow
        // The window manager's full-screen state; F11, which Linux apps take for it, where the
        // window manager has none (Ctrl+F, what ⌃⌘F would post, is Find here).
        B::windowManager(WindowManagerAction::toggleFullScreen, StandardCombo::fullScreenKey()), // fullScreen
        B::appShortcut(StandardCombo::zoomIn()),                                                 // zoomIn
        B::appShortcut(StandardCombo::zoomOut()),                                                // zoomOut
    };
}

} // namespace

const BuiltinImplementation& BuiltinTable::implementation(BuiltinAction action) {
    static const auto table = makeTable();
    return table[static_cast<std::size_t>(action)];
}

} // namespace kestrune
