/*
 * Decides what the keyboard drawing plays. The plan starts from the surface: some show nothing,
 * one follows the keyboard's own settings, and the effects tab shows the hovered effect if it can
 * be previewed, otherwise the draft. The helpers turn settings or an effect id into a plan with
 * the shared noise seed. A separate policy names the effects that need no animation.
 */
#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"

#include "VeskUI/Services/LightEffectCatalog.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

// The values come clamped into the keyboard's ranges already.
LightSimulationPlan effectPlan(int effectID, const LightEffectSettings& values, bool isPreview) {
    return LightSimulationPlan::effect({.effectID = effectID,
                                        .speed = values.speed(),
                                        .colorID = values.colorID(),
                                        .brightness = values.brightness(),
                                        .seed = LightSimulationPlanner::noiseSeed},
                                       isPreview);
}

// The keys' own colours, a known effect, or nothing for an effect the catalog does not know.
LightSimulationPlan settingsPlan(const LightsSettings& settings, bool isPreview) {
    if (settings.effectID == LightEffectCatalog::perKeyID) {
        return LightSimulationPlan::perKey(isPreview);
    }
    // Checked after the per-key id, which has its own kind of plan and no effect parameters.
    if (!LightEffectCatalog::effect(settings.effectID)) {
        return LightSimulationPlan::none();
    }
    return effectPlan(settings.effectID, settings.values, isPreview);
}

// The effect under the pointer, when it is one the drawing can preview.
std::optional<LightSimulationPlan> hoveredPlan(int effectID, const KeyboardLightsState& snapshot) {
    if (effectID == LightEffectCatalog::perKeyID) {
        return LightSimulationPlan::perKey(true);
    }
    const auto effect = LightEffectCatalog::effect(effectID);
    if (!effect || !effect->isEditable) {
        return std::nullopt;
    }
    // A hovered effect plays with the values remembered for it; without any, it borrows those the
    // keyboard has now.
    const auto remembered = snapshot.remembered.find(effectID);
    return effectPlan(effectID,
                      remembered != snapshot.remembered.end() ? remembered->second : snapshot.settings.values,
                      true);
}

} // namespace

LightSimulationPlan LightSimulationPlanner::plan(LightSimulationSurface surface,
                                                 const std::optional<KeyboardLightsState>& snapshot,
                                                 const std::optional<LightsSettings>& draft,
                                                 std::optional<int> hoveredEffectID) {
    // The order matters: the snapshot is read only once it is known to exist.
    if (!snapshot || snapshot->status.kind() != LightsStatusKind::connected || !draft) {
        return LightSimulationPlan::none();
    }
    switch (surface) {
    case LightSimulationSurface::plain:
    case LightSimulationSurface::otherLightsTab:
        return LightSimulationPlan::none();
    case LightSimulationSurface::followingKeyboard:
        return settingsPlan(snapshot->settings, false);
    case LightSimulationSurface::effectsTab:
        break;
    }
    // Hovering the effect already in the draft falls through, so the draft's own edited values are
    // shown instead of remembered ones.
    if (hoveredEffectID && *hoveredEffectID != draft->effectID) {
        // An effect that cannot be previewed leaves the draft on show.
        if (auto hovered = hoveredPlan(*hoveredEffectID, *snapshot)) {
            return *std::move(hovered);
        }
    }
    // Any difference makes it a preview, even a changed speed with the same effect.
    return settingsPlan(*draft, *draft != snapshot->settings);
}

bool SimulationAnimationPolicy::isMotionless(int effectID) {
    // The formulas of 0, 1 and 12 do not read the time, so running frames would only repeat one
    // picture.
    constexpr std::array<int, 4> motionless{0, 1, 12, LightEffectCatalog::perKeyID};
    return std::ranges::find(motionless, effectID) != motionless.end();
}

} // namespace kestrune
