#pragma once

// The design screens of per-key colours: the keyboard with coloured keys, a coloured key and the
// knob press selected, an app profile with colours of its own, colours that hardly stand out from
// their keycaps, a disconnected keyboard, and the key colour picker over all apps and over an app
// profile. It also owns the coloured configuration that other colour screens start from.

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

class UuidGenerator;

struct KeyColorSnapshots {
    static std::vector<SnapshotScreen> screens();
    // The sample configuration with ten colours on the all-apps profile.
    static Configuration colouredConfiguration(UuidGenerator& ids);
    static Configuration coloured(Configuration sample);
};

} // namespace kestrune
