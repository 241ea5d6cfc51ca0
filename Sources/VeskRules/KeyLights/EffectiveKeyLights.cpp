/*
 * Turns the key colours in force into a plan for the lights, tells from which profile and band
 * they came, and sets how long a scheme forced by hand lasts.
 */
#include "VeskRules/KeyLights/EffectiveKeyLights.hpp"

#include "VeskRules/KeyLights/KeyLightResolver.hpp"

namespace kestrune {

KeyLightManualOverride KeyLightManualOverride::forcing(const Uuid& schemeID,
                                                       const Configuration& configuration,
                                                       const std::optional<std::string>& frontmostBundleID,
                                                       Instant now, const Calendar& calendar) {
    // When no change lies ahead, the absent result becomes an absent expiry, which isActive reads
    // as active until released.
    return {schemeID, KeyLightResolver::nextEffectiveChange(configuration, frontmostBundleID, now,
                                                            std::nullopt, calendar)};
}

std::optional<Uuid> KeyLightSource::profileID() const {
    if (const auto* rule = std::get_if<Rule>(&value_)) {
        return rule->profileID;
    }
    if (const auto* profile = std::get_if<ProfileDefault>(&value_)) {
        return profile->profileID;
    }
    // Only colours forced by hand get here, and they belong to no profile.
    return std::nullopt;
}

std::optional<Uuid> KeyLightSource::ruleID() const {
    const auto* rule = std::get_if<Rule>(&value_);
    return rule ? std::optional(rule->ruleID) : std::nullopt;
}

KeyLightPlan EffectiveKeyLights::plan() const {
    std::vector<KeyLightAssignment> assignments;
    for (const auto& [control, color] : colors) {
        // A control may have a colour and still no LED; the map's own key order gives the order of
        // the plan.
        if (hasLED(control)) {
            assignments.push_back({control, color});
        }
    }
    return KeyLightPlan(std::move(assignments), {}, otherKeys, brightness);
}

} // namespace kestrune
