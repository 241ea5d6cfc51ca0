#pragma once

#include "VeskRules/KeyCombo.hpp"

namespace kestrune {

// Fixed key combinations of common desktop shortcuts, shared by the knob's effects, the built-in
// actions and the system commands. Key codes are the ones key combinations store.
struct StandardCombo {
    static const KeyCombo& copy();
    static const KeyCombo& paste();
    static const KeyCombo& cut();
    static const KeyCombo& undo();
    static const KeyCombo& redo();
    static const KeyCombo& selectAll();
    // Alt+Left and Alt+Right, history's keys in Linux browsers and file managers (Ctrl+[, what ⌘[
    // would post, is Escape in a terminal and nothing in most apps).
    static const KeyCombo& back();
    static const KeyCombo& forward();
    static const KeyCombo& previousTab();
    static const KeyCombo& nextTab();
    // Ctrl+Page Up and Ctrl+Page Down: the tab keys of Linux browsers, terminals and file managers,
    // which do there what ⇧⌘[ and ⇧⌘] do on the Mac (Ctrl+Shift+[ folds code or types Escape).
    static const KeyCombo& previousTabByPage();
    static const KeyCombo& nextTabByPage();
    static const KeyCombo& newTab();
    static const KeyCombo& closeTab();
    static const KeyCombo& reload();
    // F11: the app's own full screen, for window managers that keep no full-screen state.
    static const KeyCombo& fullScreenKey();
    static const KeyCombo& zoomIn();
    static const KeyCombo& zoomOut();
    // The Super key alone: GNOME Shell's overview of windows and workspaces, with its search field.
    static const KeyCombo& overview();
    static const KeyCombo& lockScreen();
};

} // namespace kestrune
