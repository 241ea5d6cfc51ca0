/*
 * Builds the knob-mode chip from the resolved bindings and the stored cycle positions. The owner
 * found in the bindings selects the stored position, and the identifier of the mode found there
 * leads to the following one.
 */
#include "VeskRules/Knob/KnobModeCue.hpp"

namespace kestrune {

std::optional<KnobModeCue> KnobModeCue::make(const ResolvedBindings& bindings,
                                             const KnobModeState& modeState) {
    const std::optional<Uuid> owner = bindings.rotationOwner();
    if (!owner) {
        return std::nullopt;
    }
    // The owner check above also guards this dereference, so an owner must never be reported
    // without a rotation.
    const KnobRotation& rotation = bindings.rotation->value;
    const std::optional<KnobMode> current = modeState.currentMode(rotation, *owner);
    if (!current) {
        return std::nullopt;
    }
    const std::optional<KnobMode> next = rotation.modeAfter(current->id);
    return KnobModeCue{std::string(current->function.symbolName()), current->function.title(),
                       next ? std::optional(next->function.title()) : std::nullopt};
}

} // namespace kestrune
