#pragma once

// A preset about to be added that meets profiles already serving some of its apps: the user keeps
// both or replaces them. The choice remembers the library entry it was made for, so that it is shown
// beside that preset and no other.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Presets/PresetAddition.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetEntry.hpp"

#include <string>
#include <vector>

namespace kestrune {

struct PendingPresetChoice {
    // With a fresh identifier. `document` is what would be added: the entry's document, or that
    // document without its risky actions after a review.
    PendingPresetChoice(const PresetEntry& entry, PresetDocument document,
                        std::vector<PresetConflict> conflicts);

    Uuid id;
    std::string entryID;
    PresetDocument document;
    std::vector<PresetConflict> conflicts; // in configuration order
    // The names a preset declares for its apps may name apps that are not installed only when the
    // preset is one of ours.
    bool trustsDeclaredNames = false;

    bool operator==(const PendingPresetChoice&) const = default;
};

} // namespace kestrune
