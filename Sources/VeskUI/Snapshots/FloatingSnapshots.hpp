#pragma once

// The design screens of the floating displays: the knob and battery displays, the key guide and
// the dictation display in each of its states.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct FloatingSnapshots {
    // The knob-mode and low-battery displays, alone and over a busy backdrop.
    static std::vector<SnapshotScreen> headsUpScreens();
    // The key guide over the sample configuration with Inkscape in front, alone and over a busy
    // backdrop, and over the factory configuration, which sets no key.
    static std::vector<SnapshotScreen> keyGuideScreens();
};

struct DictationSnapshots {
    // The dictation display, one screen per state.
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
