#pragma once

// The design screen of the configuration import review: a hostile configuration, as a user might
// receive it in a file, whose every risky function wears a harmless face, and the review sheet that
// importing it opens. Nothing in it is ever run or written: the import stops at the review.

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <string_view>
#include <vector>

namespace kestrune {

class UuidGenerator;

struct ConfigImportSnapshots {
    // The file the screen imports; the review names it by its last component.
    static constexpr std::string_view importedPath = "/tmp/do-Marta.json";

    // "presets-config-import-review".
    static std::vector<SnapshotScreen> screens();
    // Typed text that ends by running a downloaded script, a knob whose two turns log out, an app
    // profile and an app action under other apps' names, and a daily "backup" whose command hides
    // a download run in the shell. Fresh identifiers at each call.
    static Configuration hostile(UuidGenerator& ids);
};

} // namespace kestrune
