#pragma once

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"

namespace kestrune {

class UuidGenerator;

// One mode of the knob: a function with its sensitivity (steps per detent before acceleration)
// and whether fast turning multiplies the steps.
struct KnobMode {
    static constexpr double minSensitivity = 0.25;
    static constexpr double maxSensitivity = 3.0;
    static constexpr double defaultSensitivity = 1.0;

    Uuid id;
    KnobFunction function = KnobFunction::of(KnobFunctionKind::volume);
    // Kept as given; the places where a user or a file supplies one clamp it.
    double sensitivity = defaultSensitivity;
    bool accelerates = true;

    // Into 0.25…3.0; a value that is not a number or infinite becomes the default 1.0.
    static double clampedSensitivity(double sensitivity);

    // A new mode of the function with the sensitivity and acceleration that suit it.
    static KnobMode suggested(KnobFunction function, UuidGenerator& ids);

    bool operator==(const KnobMode&) const = default;
};

} // namespace kestrune
