#pragma once

// The design screens of the profiles: their marks, the profile bar's presets button, the profile
// editor, and the screens of named profiles (the groups the user names and fills with apps).

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct ProfileSnapshots {
    // Every kind of mark, not selected and selected at the chips' size and larger below; the
    // presets button at rest and under the pointer.
    static std::vector<SnapshotScreen> screens();
    // The editor of the sample's design app profile, with and without the removal question.
    static std::vector<SnapshotScreen> editorScreens();
};

struct NamedProfileSnapshots {
    // The window with a named profile selected, one of its keys selected, pinned, pinned and
    // selected, and with profiles named after web services; the new-profile choices; the editor
    // of a filled-in named profile and of one just created.
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
