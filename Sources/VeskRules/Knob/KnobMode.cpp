/*
 * Keeps sensitivities in range and builds a suggested mode for a function, with a fresh identifier
 * and settings from a short exception table or the defaults.
 */
#include "VeskRules/Knob/KnobMode.hpp"

#include "Platform/Values/UuidGenerator.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

struct Suggestion {
    KnobFunctionKind kind;
    double sensitivity;
    bool accelerates;
};

// The functions that step through discrete things do not accelerate; every other function gets
// 1.0 with acceleration.
constexpr Suggestion exceptions[] = {
    {KnobFunctionKind::frameStep, 0.5, false},  {KnobFunctionKind::spaces, 1.0, false},
    {KnobFunctionKind::appWindows, 1.0, false}, {KnobFunctionKind::history, 1.0, false},
    {KnobFunctionKind::mediaTrack, 1.0, false}, {KnobFunctionKind::page, 1.0, false},
};

} // namespace

double KnobMode::clampedSensitivity(double sensitivity) {
    // NaN would pass through the clamp unchanged, so it is caught first; infinities also give the
    // default, not a limit.
    if (!std::isfinite(sensitivity)) {
        return defaultSensitivity;
    }
    return std::clamp(sensitivity, minSensitivity, maxSensitivity);
}

KnobMode KnobMode::suggested(KnobFunction function, UuidGenerator& ids) {
    // The kind is read before the function is moved below. Frame stepping gets 0.5 without
    // acceleration; volume is not listed and accelerates.
    const auto exception = std::ranges::find(exceptions, function.kind(), &Suggestion::kind);
    const bool listed = exception != std::end(exceptions);
    return KnobMode{ids.next(), std::move(function), listed ? exception->sensitivity : defaultSensitivity,
                    listed ? exception->accelerates : true};
}

} // namespace kestrune
