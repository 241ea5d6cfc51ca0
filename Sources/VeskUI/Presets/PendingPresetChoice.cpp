/*
 * Builds a conflict choice under a random identifier, so two choices made from the same entry and
 * conflicts still compare unequal.
 */
#include "VeskUI/Presets/PendingPresetChoice.hpp"

namespace kestrune {

PendingPresetChoice::PendingPresetChoice(const PresetEntry& entry, PresetDocument document,
                                         std::vector<PresetConflict> conflicts)
    : id(Uuid::random())
    , entryID(entry.id())
    , document(std::move(document))
    , conflicts(std::move(conflicts))
    , trustsDeclaredNames(entry.origin == PresetOrigin::factory) {}

} // namespace kestrune
