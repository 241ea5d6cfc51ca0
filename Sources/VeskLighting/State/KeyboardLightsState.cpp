/*
 * Derives new panel snapshots from old ones: a change copies the whole state and edits the copy,
 * leaving the original untouched.
 */
#include "VeskLighting/State/KeyboardLightsState.hpp"

namespace kestrune {

const KeyboardLightsState& KeyboardLightsState::unavailable() {
    static const KeyboardLightsState snapshot{
        LightsStatus::unavailable(), {0, LightEffectSettings::fallback()}, {}};
    return snapshot;
}

KeyboardLightsState KeyboardLightsState::withStatus(LightsStatus newStatus) const {
    KeyboardLightsState copy = *this;
    copy.status = std::move(newStatus);
    return copy;
}

KeyboardLightsState KeyboardLightsState::applying(const LightsSettings& request) const {
    KeyboardLightsState copy = *this;
    copy.settings = request;
    // Replaces values already kept for this effect, where a plain insert would leave the old ones.
    copy.remembered.insert_or_assign(request.effectID, request.values);
    return copy;
}

} // namespace kestrune
