#pragma once

#include "VeskRules/KeyLights/KeyLightPlan.hpp"

#include <cstddef>
#include <utility>
#include <vector>

namespace kestrune {

// A plan that lights the first `keys` controls in one colour: plans with different counts differ.
inline KeyLightPlan planOf(int keys, OtherKeysLight otherKeys = OtherKeysLight::keep) {
    std::vector<KeyLightAssignment> assignments;
    for (int index = 0; index < keys; ++index) {
        assignments.push_back({allCases<KeyControl>()[static_cast<std::size_t>(index)], KeyColor{255, 0, 0}});
    }
    return KeyLightPlan(std::move(assignments), {}, otherKeys);
}

} // namespace kestrune
