#pragma once

// The cycle of knob modes each profile last left for another kind of rotation, so that choosing
// "Modos" again brings that profile's own cycle back. Kept per profile and beside the profiles'
// façade rather than in an editor: choosing another profile, or leaving the knob's page, must not
// put a fresh cycle in place of one the person built.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Knob/KnobRotation.hpp"

#include <map>
#include <optional>

namespace kestrune {

class KnobCycleStash {
public:
    // Only a cycle is kept; a fixed rotation replaces nothing that was kept.
    void keep(const Uuid& profileID, const KnobRotation& rotation);
    std::optional<KnobRotation> kept(const Uuid& profileID) const;
    void forget(const Uuid& profileID);

private:
    std::map<Uuid, KnobRotation> cycles_;
};

} // namespace kestrune
