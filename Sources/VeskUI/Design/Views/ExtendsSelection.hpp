#pragma once

namespace kestrune {

// Whether the click now extends a selection: Shift, or Ctrl (which plays ⌘'s part here), is held.
bool extendsSelection();

} // namespace kestrune
