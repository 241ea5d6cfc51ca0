#pragma once

// Ctrl+? anywhere in the window opens the help and brings the window forward. "?" is a shifted key
// on most layouts, so the shortcut answers with or without Shift held. Like the quit shortcut it is
// a shortcut of the window, not a widget.

#include <QShortcut>
#include <functional>

class QWidget;

namespace kestrune {

class HelpShortcut final : public QShortcut {
    Q_OBJECT

public:
    // `present` opens the help and brings the window forward.
    HelpShortcut(std::function<void()> present, QWidget* window);
};

} // namespace kestrune
