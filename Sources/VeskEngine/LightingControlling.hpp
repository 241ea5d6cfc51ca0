#pragma once

#include "VeskEngine/ActionError.hpp"

namespace kestrune {

// The keyboard's lighting, as actions and the knob change it.
class LightingControlling {
public:
    virtual ~LightingControlling() = default;

    virtual ActionResult nextEffect() = 0;
    // Positive is brighter.
    virtual ActionResult adjustBrightness(int steps) = 0;
};

} // namespace kestrune
