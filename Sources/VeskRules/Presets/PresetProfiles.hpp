#pragma once

// The two conversions between a preset and a profile of the configuration: the profile a preset
// becomes when it is added, and the own preset a profile becomes when the user saves it as one.

#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/Configuration/ProfileKind.hpp"
#include "VeskRules/Knob/KnobRotation.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class UuidGenerator;

struct PresetFromProfile {
    PresetDocument document; // normalised
    // The keys whose actions stay behind (paths and routines), in control order.
    std::vector<KeyControl> leftOut;

    bool operator==(const PresetFromProfile&) const = default;
};

struct PresetProfiles {
    // Each mode with a new identifier; a cycling knob, or one without modes, becomes a cycle, any
    // other its first mode alone.
    static KnobRotation makeRotation(const PresetKnob& knob, UuidGenerator& ids);

    // A new profile with the preset's keys, knob, key colours and look, the name trimmed as its
    // custom name (none when empty) and the preset's emoji trimmed (none when empty).
    static Profile makeProfile(const PresetDocument& document, ProfileKind kind, std::string_view name,
                               UuidGenerator& ids);

    // An own preset in Portuguese from the profile's keys (but paths and routines), its apps (at most
    // 8), knob and look, with the given texts; the caller gives it its slug when it saves it.
    static PresetFromProfile from(const Profile& profile, std::string id, std::string name, std::string emoji,
                                  PresetCategory category, std::string description,
                                  std::optional<std::string> author);
};

} // namespace kestrune
