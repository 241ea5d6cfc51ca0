#pragma once

#include "VeskRules/Actions/HoldEffect.hpp"
#include "VeskRules/KeyControl.hpp"

#include <optional>
#include <vector>

namespace kestrune {

// The while-held effects in force, oldest first. A value: the editing operations return a changed
// copy.
class HoldTracker {
public:
    struct Hold {
        PhysicalInput input;
        HoldEffect effect;

        bool operator==(const Hold&) const = default;
    };

    const std::vector<Hold>& holds() const { return holds_; }

    bool isHolding(PhysicalInput input) const;
    HoldTracker beginning(HoldEffect effect, PhysicalInput input) const;
    // Without any hold on the input; the others keep their order.
    HoldTracker ending(PhysicalInput input) const;

    bool showsKeyGuide() const;
    // The function of the most recently begun hold that lends one: of two held keys the later one
    // wins, and releasing it gives the knob back to the earlier.
    std::optional<KnobFunction> heldKnobFunction() const;

    bool operator==(const HoldTracker&) const = default;

private:
    std::vector<Hold> holds_;
};

} // namespace kestrune
