#pragma once

// The design screens of the profiles: their marks, the profile bar's presets button, the profile
// editor, and the screens of named profiles (the groups the user names and fills with apps), which
// the main window's screens take in.

#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct ProfileSnapshots {
    // Every kind of mark, not selected and selected at the chips' size and larger below; the
    // presets button at rest and under the pointer.
    static std::vector<SnapshotScreen> screens();
    // The profile editor over the store, opened on the profile (the selected one when the store has
    // no such profile), with or without the removal question, padded on the window's backdrop at
    // the top left, as its popover shows it.
    static SnapshotView editor(PreviewAppStore preview, const Uuid& profileID, bool isConfirmingRemoval);
};

struct NamedProfileSnapshots {
    // The window with a named profile selected, one of its keys selected, pinned, pinned and
    // selected, and with profiles named after web services; the new-profile choices; the editor
    // of a filled-in named profile and of one just created.
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
