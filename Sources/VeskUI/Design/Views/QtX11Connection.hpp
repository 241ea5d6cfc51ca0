#pragma once

// The X server connection of Qt's own X11 platform, for the few things it does not do for the
// kit's windows; none on another platform.

#include <xcb/xcb.h>

namespace kestrune {

xcb_connection_t* qtX11Connection();

} // namespace kestrune
