#pragma once

class QShortcut;
class QWidget;

namespace kestrune {

class AppStore;

// Ctrl+? anywhere in the window opens the help and brings the window forward. "?" is a shifted key
// on most layouts, so the shortcut answers with or without Shift held.
QShortcut* installHelpShortcut(QWidget* window, AppStore& store);

} // namespace kestrune
