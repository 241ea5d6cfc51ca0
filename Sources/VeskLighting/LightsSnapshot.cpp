/*
 * Makes changed copies of a lights snapshot and leaves the original as it was, with one shared
 * instance standing for lights that are unavailable.
 */
#include "VeskLighting/LightsSnapshot.hpp"

namespace kestrune {

const LightsSnapshot& LightsSnapshot::unavailable() {
    static const LightsSnapshot snapshot{
        LightsStatus::unavailable(), {0, LightEffectSettings::fallback()}, {}};
    return snapshot;
}

LightsSnapshot LightsSnapshot::withStatus(LightsStatus newStatus) const {
    LightsSnapshot copy = *this;
    copy.status = std::move(newStatus);
    return copy;
}

LightsSnapshot LightsSnapshot::applying(const LightsSettings& request) const {
    LightsSnapshot copy = *this;
    copy.settings = request;
    // Replaces the values remembered for this effect and keeps those of the others.
    copy.remembered.insert_or_assign(request.effectID, request.values);
    return copy;
}

} // namespace kestrune
