#pragma once

// Tab and Shift+Tab through a page in the order a person reads it. Qt's own order is the order the
// widgets were made in, and pages make theirs as their content comes (a device found after the
// footer was laid out, a panel opened below the keyboard), so Tab jumped about or came to a control
// only after the footer. The page's controls that take the focus by Tab are read as the page lays
// them out, at every press.

#include <vector>

class QWidget;

namespace kestrune {

class ReadingOrderFocus final {
public:
    // The control after `from` (before it when not `forward`) among those of `page`, going round at
    // the ends; the first (or last) when `from` is none of them, none when no control takes the focus.
    static QWidget* next(QWidget* page, const QWidget* from, bool forward);
    // The page's controls that take the focus by Tab, in reading order.
    static std::vector<QWidget*> controls(QWidget* page);
};

} // namespace kestrune
