#pragma once

#include <memory>

class QWidget;

namespace kestrune {

class RefreshLoop;

// Puts a window's root in the theme: the colours Qt's own widgets draw with (window, text, fields,
// selection, tooltips, links) come from the theme's tones, and follow every change of it.
void applyAppTheme(QWidget* root);

// Runs the loop while the view is on screen, with one extra pass whenever the application becomes
// active. The loop must outlive the view.
void keepFreshWhileShown(QWidget* view, RefreshLoop& loop);
// The same for a loop that lives and dies with the view, which a view cannot keep as a member of
// its own (its children outlive its members).
RefreshLoop& keepFreshWhileShown(QWidget* view, std::unique_ptr<RefreshLoop> loop);

} // namespace kestrune
