#pragma once

// The controls of a profile that do something other than the keyboard's own function, whether the
// profile sets each itself or inherits it from the global profile, and undoing them: returning a
// control to what it would inherit by removing the profile's own setting (not a history of edits).

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/ControlID.hpp"

#include <string_view>
#include <vector>

namespace kestrune {

struct ChangedControl {
    enum class Origin { own, global };

    ControlID control = ControlID::knobRotation();
    Origin origin = Origin::own;

    // The control's identifier ("f5", "knobRotation"), whatever the origin.
    std::string_view id() const { return control.id(); }
    // An inherited change holds nothing in this profile to remove.
    bool canUndo() const { return origin == Origin::own; }

    bool operator==(const ChangedControl&) const = default;
};

// The board keys in board order, then the knob rotation, then the knob press; empty for an unknown
// profile. A profile's own entry counts whatever its value, except the global profile's `original`.
std::vector<ChangedControl> changedControls(const Configuration& configuration, const Uuid& profileID);
// Removes the profile's own setting of the control, the global profile's included.
Configuration undoingChange(const Configuration& configuration, const ControlID& control,
                            const Uuid& profileID);
// Removes every key function and the knob rotation of the profile; colours and bands stay.
Configuration undoingAllChanges(const Configuration& configuration, const Uuid& profileID);

} // namespace kestrune
