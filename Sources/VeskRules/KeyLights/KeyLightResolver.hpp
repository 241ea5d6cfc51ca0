#pragma once

#include "Platform/Time/Calendar.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/KeyLights/EffectiveKeyLights.hpp"
#include "VeskRules/KeyLights/KeyLightExplanation.hpp"

#include <optional>
#include <string>

namespace kestrune {

// Which key colours the keyboard shows at an instant. Five layers are consulted, highest first: a
// scheme forced by hand, the rules in the configured order (the app profile's bands and then its own
// colours; the base profile's bands), and the base profile's own colours. The first layer that
// applies wins. The base profile is the pinned profile, else the global one; the app profile is
// the one that covers the frontmost app, never while a profile is pinned.
//
// Pure functions: the instant, the calendar, the frontmost app and the override are arguments.
// Callers pass the frontmost app only while key colours follow it.
struct KeyLightResolver {
    // Time bands always count here.
    static EffectiveKeyLights effectiveScheme(const Configuration& configuration,
                                              const std::optional<std::string>& frontmostBundleID,
                                              Instant now,
                                              const std::optional<KeyLightManualOverride>& manual,
                                              const Calendar& calendar);

    // Layer by layer. Without `bandsOn` both band layers are skipped as switched off.
    static KeyLightExplanation explain(const Configuration& configuration,
                                       const std::optional<std::string>& frontmostBundleID, Instant now,
                                       const std::optional<KeyLightManualOverride>& manual,
                                       const Calendar& calendar, bool bandsOn);

    // The next instant after `after` at which an input may change: an edge of a band of the app or
    // base profile whose scheme exists (on any day), or the override's expiry.
    static std::optional<Instant>
    nextChange(const Configuration& configuration, const std::optional<std::string>& frontmostBundleID,
               Instant after, const std::optional<KeyLightManualOverride>& manual, const Calendar& calendar);

    // The first of those instants, within 200, at which the plan in force differs from the plan at
    // `after`.
    static std::optional<Instant> nextEffectiveChange(const Configuration& configuration,
                                                      const std::optional<std::string>& frontmostBundleID,
                                                      Instant after,
                                                      const std::optional<KeyLightManualOverride>& manual,
                                                      const Calendar& calendar);

    static constexpr int maxChangeCandidates = 200;
};

} // namespace kestrune
