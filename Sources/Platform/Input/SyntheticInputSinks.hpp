#pragma once

#include "Platform/Input/SyntheticInputSink.hpp"
#include "Platform/Input/UinputInputSink.hpp"

#include <memory>

namespace kestrune {

struct DesktopSession;

// The sink the application posts through, as the session decides. An X11 session posts through
// XTest on its display (it types any text and sees the modifiers the user holds), else through
// uinput. A Wayland session posts through a uinput device of its own, which every compositor reads,
// typing with the layout `layouts` gives: XTest there would reach the Xwayland windows alone, so it
// is never taken, even with $DISPLAY set. None when the chosen way cannot be opened, which is what
// "may not post events" means here.
std::unique_ptr<SyntheticInputSink> openSyntheticInputSink(UinputPort& port, const DesktopSession& session,
                                                           UinputInputSink::LayoutSource layouts);

// Whether this host has no uinput node at all (a kernel built without uinput, or its module not
// loaded), rather than one that refuses us: a Wayland session can then post no key whatever the
// user allows.
bool hostLacksUinput(UinputPort& port);

} // namespace kestrune
