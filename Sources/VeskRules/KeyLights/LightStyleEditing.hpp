#pragma once

// The configuration's operations on light styles and on the colours of the 80 board keys. Like
// every editing operation they return a changed copy and never fail: an unknown profile and a full
// style list give back the configuration unchanged.

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/KeyLights/LightTheme.hpp"

namespace kestrune {

// Appended while fewer than 24 styles exist; the caller gives every new style a fresh identifier.
Configuration addingLightStyle(const Configuration& configuration, const LightStyle& style);
Configuration removingLightStyle(const Configuration& configuration, const Uuid& styleID);

// The profile's colours of the 80 board keys become exactly the map (the 16 control keys in its
// per-control colours, the others in its board colours); its knob press keeps its colour.
Configuration applyingLightColors(const Configuration& configuration, const BoardColorMap& colors,
                                  const Uuid& profileID);
// What each board key shows for the profile: the control's colour in force for the 16 control keys,
// the shown board colour for the others; keys without a colour are left out.
BoardColorMap shownLightColors(const Configuration& configuration, const Uuid& profileID);
// Paints all 80 board keys of the profile with the theme.
Configuration applyingLightTheme(const Configuration& configuration, const LightTheme& theme,
                                 const Uuid& profileID);

} // namespace kestrune
