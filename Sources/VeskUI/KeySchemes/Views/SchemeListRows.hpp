#pragma once

// The lists of the schemes and of the time bands: rows in a column held at the top of a scroll area
// that scrolls once they outgrow it.

class QVBoxLayout;
class QWidget;

namespace kestrune::SchemeListRows {

// Adds the scroll area to `column`, taking the rest of its height, and answers the column the rows
// go into, each before its last item.
QVBoxLayout* add(QVBoxLayout* column, QWidget* owner, int spacing);
// A row's own button may have set off the change that drops it: the row goes once that has returned.
void drop(QWidget* row);

} // namespace kestrune::SchemeListRows
