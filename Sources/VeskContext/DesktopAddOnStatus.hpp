#pragma once

// Where our desktop add-on stands, as the desktop itself tells it (GNOME Shell's account of its
// extensions, KWin's of its scripts) beside the files in place.

#include "Platform/Values/EnumTable.hpp"

#include <string>

namespace kestrune {

// `unknown`: the desktop did not answer. `outdated`: a copy that is not this build's, or one of
// the form another GNOME Shell loads. `outOfDate`: GNOME Shell refuses our own copy, made for
// earlier Shells. `waitingForNewSession`: in place and on, but GNOME Shell read its extensions
// before the copy was made. `nameTaken`: another program owns Kestrune's name on the session bus,
// which the add-on will not talk to.
KESTRUNE_ENUM(DesktopAddOnState, running, notInstalled, outdated, turnedOff, failed, outOfDate,
              waitingForNewSession, nameTaken, unknown);

struct DesktopAddOnStatus {
    DesktopAddOnState state = DesktopAddOnState::unknown;
    // What the desktop said of a failure, untranslated; the other program that owns the name.
    std::string detail = {};

    bool operator==(const DesktopAddOnStatus&) const = default;
};

} // namespace kestrune
