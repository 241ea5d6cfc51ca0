#pragma once

#include "VeskEngine/ActionError.hpp"
#include "VeskRules/KeyControl.hpp"

namespace kestrune {

class Action;
class KnobFunction;

// What the remap engine hands every performed edge and every sized knob turn to.
class ActionExecuting {
public:
    virtual ~ActionExecuting() = default;

    // Performs what this edge of the action does.
    virtual ActionResult perform(const Action& action, PhysicalInput input, bool isDown) = 0;
    // Performs `steps` (positive, possibly fractional) of the knob function in the direction.
    virtual ActionResult rotate(const KnobFunction& function, bool clockwise, double steps) = 0;
};

} // namespace kestrune
