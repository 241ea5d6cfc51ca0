#pragma once

// The design screens of the presets area: the gallery with its filters, its search and the notice
// of an addition, its two empty states, the page of built-in presets and of own ones (one of them
// hostile, one waiting for the keep-or-replace choice), the safety review of two received files,
// what an export of the hostile preset carries, and the sheet that saves a profile as a preset.
//
// The own presets are three: a plain one, one named after the friend who sent it whose key types a
// command that restarts the computer, and a hostile one whose harmless labels hide a downloaded
// script run in the shell, a log-out combination, the selection sent to an address and another app
// than the one named. Their hosts are on the reserved ".invalid" domain; nothing is ever run.

#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskUI/Presets/PendingPresetReview.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class AppStore;

struct PresetSnapshots {
    // The friend who sent the second own preset, as its id, its name and its file name use them.
    static constexpr std::string_view friendName = "Marta";

    static std::vector<SnapshotScreen> screens();
    // A preset with only a name, a category and its apps, for the screens' and the tests' own presets.
    static PresetDocument document(std::string id, std::string name, PresetCategory category,
                                   std::vector<AppReference> apps);
    // What the review screens show for a received file: the review its import leaves, or, when the
    // file leaves none (it did not decode), the review of the friend's preset about to be added.
    static PendingPresetReview receivedFileReview(AppStore& store, std::string_view data,
                                                  const std::string& fileName);
};

} // namespace kestrune
