#pragma once

#include "Platform/Json/Json.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Knob/KnobRotation.hpp"

#include <map>
#include <optional>

namespace kestrune {

class JsonReader;

// The current mode of each profile's knob cycle, by the identifier of the owning profile. Entries
// are never removed: one whose owner or mode is gone is simply not found by the lookups.
struct KnobModeState {
    std::map<Uuid, Uuid> currentModeByOwner;

    // A fixed rotation's mode; for a cycle the stored mode when the cycle still has it, else the
    // first; none for an empty cycle.
    std::optional<KnobMode> currentMode(const KnobRotation& rotation, const Uuid& owner) const;
    // The state with the owner's cycle moved to the mode after the current one; unchanged for a
    // fixed rotation or a cycle of fewer than two modes.
    KnobModeState advancing(const KnobRotation& rotation, const Uuid& owner) const;

    bool operator==(const KnobModeState&) const = default;
};

Json encode(const KnobModeState& state);
// The state file's form: {"currentModeByOwner": [owner, mode, owner, mode, …]}.
KnobModeState decodeKnobModeState(const JsonReader& reader);

} // namespace kestrune
