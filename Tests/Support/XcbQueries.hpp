#pragma once

// The few questions the tests ask an X server as another client would, on a connection of theirs.

#include <xcb/xcb.h>

namespace kestrune::test {

// XCB_ATOM_NONE when the server cannot be asked.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// Mapped, and so are all its ancestors.
bool isViewable(xcb_connection_t* connection, xcb_window_t window);

} // namespace kestrune::test
