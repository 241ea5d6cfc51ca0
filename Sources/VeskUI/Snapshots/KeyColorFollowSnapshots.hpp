#pragma once

// The design screens of per-app key colours: the design app in front, with colours of its own on F5
// and F6, and the per-app colour follower in each of its states, in the main window and in the menu
// bar's content.

#include "VeskRules/KeyLights/OtherKeysLight.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct Configuration;
class UuidGenerator;

struct KeyColorFollowSnapshots {
    static std::vector<SnapshotScreen> screens();
    // The coloured configuration with the design app's F5 red and F6 blue, per-app colours on or off
    // and the other keys as given.
    static Configuration configuration(bool follows, OtherKeysLight others, UuidGenerator& ids);
};

} // namespace kestrune
