#include "VeskUI/Profiles/KnobCycleStash.hpp"

namespace kestrune {

void KnobCycleStash::keep(const Uuid& profileID, const KnobRotation& rotation) {
    if (rotation.cycles()) {
        cycles_.insert_or_assign(profileID, rotation);
    }
}

std::optional<KnobRotation> KnobCycleStash::kept(const Uuid& profileID) const {
    const auto found = cycles_.find(profileID);
    return found == cycles_.end() ? std::nullopt : std::optional(found->second);
}

void KnobCycleStash::forget(const Uuid& profileID) {
    cycles_.erase(profileID);
}

} // namespace kestrune
