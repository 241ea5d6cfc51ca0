/*
 * Answers questions about a plan by looking at which case its tagged value holds, so that callers
 * need not know the private case types.
 */
#include "VeskUI/Lights/Simulation/LightSimulationPlan.hpp"

#include "VeskUI/Services/LightEffectCatalog.hpp"

namespace kestrune {

const LightEffectParameters* LightSimulationPlan::parameters() const {
    const auto* effect = std::get_if<Effect>(&value_);
    // Points into this plan, so it is valid only while the plan lives unchanged.
    return effect != nullptr ? &effect->parameters : nullptr;
}

bool LightSimulationPlan::isPreview() const {
    if (const auto* perKey = std::get_if<PerKey>(&value_)) {
        return perKey->isPreview;
    }
    if (const auto* effect = std::get_if<Effect>(&value_)) {
        return effect->isPreview;
    }
    return false;
}

std::optional<int> LightSimulationPlan::effectKey() const {
    switch (kind()) {
    case Kind::perKey:
        return LightEffectCatalog::perKeyID;
    case Kind::effect:
        // Not null here, because the kind is already known to be effect.
        return parameters()->effectID;
    case Kind::none:
        break;
    }
    return std::nullopt;
}

} // namespace kestrune
