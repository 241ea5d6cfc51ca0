#pragma once

// The design screens of the presets area: the gallery of built-in presets, the own presets with the
// notice of an addition, a search narrowed by a tool, the two empty states, the safety review of a
// shared file and of an own preset with hostile texts, the sheet that saves a profile as a preset, and
// the page of a built-in and of an own preset with its bar's states and the export list.

#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <string>
#include <vector>

namespace kestrune {

struct PresetSnapshots {
    static std::vector<SnapshotScreen> screens();
    // A preset with only a name, a category and its apps, for the screens' and the tests' own presets.
    static PresetDocument document(std::string id, std::string name, PresetCategory category,
                                   std::vector<AppReference> apps);
};

} // namespace kestrune
