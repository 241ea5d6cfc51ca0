#pragma once

// Every edit the knob editors make to a profile's rotation: each takes the rotation and returns the
// changed copy, which the editor hands to the store.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Knob/KnobRotation.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"

#include <concepts>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class UuidGenerator;

// What the rotation editor offers: a cycle of modes, one fixed mode, or nothing of the profile's
// own (it follows the rotation in force for it, in practice the all-apps profile's).
KESTRUNE_ENUM(KnobRotationKind, modes, fixed, unset);

// The kind a stored rotation shows as.
KnobRotationKind knobRotationKind(const std::optional<KnobRotation>& rotation);

struct KnobEditing {
    // The rotation of the chosen kind, made from the profile's own rotation or, without one, from
    // the inherited one; `currentModeID` picks the mode a cycle keeps when it becomes fixed.
    static std::optional<KnobRotation> converting(const std::optional<KnobRotation>& own,
                                                  KnobRotationKind kind,
                                                  const std::optional<KnobRotation>& inherited,
                                                  const std::optional<Uuid>& currentModeID,
                                                  UuidGenerator& ids);

    // A cycle with a new mode of the function at its end; unchanged at the most modes a cycle has.
    static KnobRotation adding(const KnobFunction& function, const KnobRotation& rotation,
                               UuidGenerator& ids);
    // A cycle keeps at least one mode; a fixed rotation has nothing to remove.
    static KnobRotation removing(const Uuid& id, const KnobRotation& rotation);
    // The mode moved by `offset` places within its cycle, stopping at either end.
    static KnobRotation moving(const Uuid& id, int offset, const KnobRotation& rotation);
    // Whether `moving` with the same arguments changes the rotation.
    static bool canMove(const Uuid& id, int offset, const KnobRotation& rotation);

    // The rotation with `change` applied to every mode of the identifier.
    template <std::invocable<KnobMode> Change>
    static KnobRotation updating(const Uuid& id, const KnobRotation& rotation, Change change) {
        std::vector<KnobMode> modes(rotation.modes().begin(), rotation.modes().end());
        for (KnobMode& mode : modes) {
            if (mode.id == id) {
                mode = change(std::move(mode));
            }
        }
        return rotation.cycles() ? KnobRotation::cycle(std::move(modes)) : KnobRotation::fixed(modes.front());
    }
    // Clamped into the sensitivity bounds of a mode.
    static KnobRotation settingSensitivity(double sensitivity, const Uuid& id, const KnobRotation& rotation);
    static KnobRotation settingAccelerates(bool accelerates, const Uuid& id, const KnobRotation& rotation);
    // The mode keeps its identifier, sensitivity and acceleration.
    static KnobRotation settingFunction(const KnobFunction& function, const Uuid& id,
                                        const KnobRotation& rotation);

    // Whether any control in force switches knob modes, from whichever profile it comes.
    static bool hasModeSwitcher(const ResolvedBindings& bindings);

    // "1×", "1,5×" ("1.5×" in English): two decimals at most, no trailing zeros.
    static std::string sensitivityLabel(double sensitivity, AppLanguage language);
};

} // namespace kestrune
