/*
 * Builds the list of lights to paint from profile colours, or hands the question to the resolver.
 * Controls come from resolved bindings and board keys from the merged board colours, except in the
 * global-only plan, which copies the global profile's two maps as they are. The timed overload of
 * effective decides between the two routes: the resolver is needed only while time bands are
 * switched on or a forced scheme counts.
 */
#include "VeskRules/KeyLights/KeyLightPlan.hpp"

#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/KeyLightResolver.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Walks the controls in case order, not in the order the colours were set, so plans with equal
// colours compare equal. The knob press is dropped even when it has a colour, because it has no
// light.
std::vector<KeyLightAssignment> litAssignments(const ResolvedBindings& resolved) {
    std::vector<KeyLightAssignment> assignments;
    for (KeyControl control : allCases<KeyControl>()) {
        if (const auto color = resolved.color(control); color && hasLED(control)) {
            assignments.push_back({control, *color});
        }
    }
    return assignments;
}

// A map iterates in case order, which is the layout order.
std::vector<BoardKeyLight> boardLights(const BoardColorMap& colors) {
    std::vector<BoardKeyLight> lights;
    lights.reserve(colors.size());
    for (const auto& [key, color] : colors) {
        lights.push_back({key, color});
    }
    return lights;
}

} // namespace

// A brightness of 12 is stored as 9 and -3 as 0, while an absent one stays absent and is not
// turned into 0. The fields are public, so a later assignment to them is not clamped.
KeyLightPlan::KeyLightPlan(std::vector<KeyLightAssignment> assignments,
                           std::vector<BoardKeyLight> boardAssignments, OtherKeysLight otherKeys,
                           std::optional<int> brightness)
    : assignments(std::move(assignments))
    , boardAssignments(std::move(boardAssignments))
    , otherKeys(otherKeys)
    , brightness(brightness ? std::optional(std::clamp(*brightness, 0, 9)) : std::nullopt) {}

KeyLightPlan KeyLightPlan::make(const Configuration& configuration) {
    const Profile global = configuration.globalProfile();
    std::vector<KeyLightAssignment> assignments;
    // Copied without the hasLED test of litAssignments, so a knob press colour stays in this plan
    // and counts in its litKeyCount.
    for (const auto& [control, color] : global.keyColors) {
        assignments.push_back({control, color});
    }
    return KeyLightPlan(std::move(assignments), boardLights(global.boardColors),
                        configuration.otherKeysLight);
}

KeyLightPlan KeyLightPlan::make(const Configuration& configuration,
                                const std::optional<std::string>& frontmostBundleID) {
    const Profile active = ProfileResolver::activeProfile(configuration, frontmostBundleID);
    return KeyLightPlan(litAssignments(ProfileResolver::resolve(configuration, active.id)),
                        boardLights(shownBoardColors(configuration, active.id)),
                        configuration.otherKeysLight);
}

KeyLightPlan KeyLightPlan::shown(const Configuration& configuration, const Uuid& profileID) {
    return KeyLightPlan(litAssignments(ProfileResolver::resolve(configuration, profileID)),
                        boardLights(shownBoardColors(configuration, profileID)), OtherKeysLight::off);
}

KeyLightPlan KeyLightPlan::effective(const Configuration& configuration,
                                     const std::optional<std::string>& frontmostBundleID) {
    return configuration.keyColorsFollowApp ? make(configuration, frontmostBundleID) : make(configuration);
}

KeyLightPlan KeyLightPlan::effective(const Configuration& configuration,
                                     const std::optional<std::string>& frontmostBundleID, Instant now,
                                     const std::optional<KeyLightManualOverride>& manual,
                                     const Calendar& calendar) {
    // An override that has run out, or whose scheme was removed, is treated like no override. This
    // matches the test of the resolver's manual layer; if the two differed, a stale override could
    // reach the resolver while bands are switched off.
    const bool overrideCounts =
        manual && manual->isActive(now) && keyLightScheme(configuration, manual->schemeID) != nullptr;
    if (!configuration.keyLightSchedulingEnabled && !overrideCounts) {
        return effective(configuration, frontmostBundleID);
    }
    // Without an app the resolver finds no app profile, which skips both app layers. The resolver
    // does not check the follow setting before choosing layers, so it must be applied here.
    const std::optional<std::string> followed =
        configuration.keyColorsFollowApp ? frontmostBundleID : std::nullopt;
    // The resolver counts bands even when they are switched off, but this line is then reached
    // only with an override that counts, and the manual layer wins before any band.
    return KeyLightResolver::effectiveScheme(configuration, followed, now, manual, calendar).plan();
}

} // namespace kestrune
