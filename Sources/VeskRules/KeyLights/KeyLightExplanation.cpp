/*
 * Reads an explanation's results back out: the reason held by a skipped layer, absent for an
 * active or covered one, and copies of the covered layers, still highest first.
 */
#include "VeskRules/KeyLights/KeyLightExplanation.hpp"

#include <algorithm>
#include <iterator>

namespace kestrune {

std::optional<KeyLightSkipReason> KeyLightLayerStatus::skipReason() const {
    const auto* skipped = std::get_if<Skipped>(&value_);
    return skipped ? std::optional(skipped->reason) : std::nullopt;
}

std::vector<KeyLightLayer> KeyLightExplanation::covered() const {
    std::vector<KeyLightLayer> result;
    std::ranges::copy_if(layers, std::back_inserter(result), [](const KeyLightLayer& layer) {
        return layer.status.kind() == KeyLightLayerStatus::Kind::covered;
    });
    return result;
}

} // namespace kestrune
