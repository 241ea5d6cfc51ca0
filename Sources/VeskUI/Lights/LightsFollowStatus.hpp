#pragma once

// What the follow line of the key colours area shows for the follower's state: a mark, a few words
// and whether they warn; nothing at all while following is off.

#include "VeskRuntime/KeyLights/KeyColorFollowState.hpp"

#include <optional>
#include <string>

namespace kestrune {

struct LightsFollowStatus {
    // The symbol before the words; none while a write runs, which spins a small indicator instead.
    std::optional<std::string> symbolName;
    std::string label;
    // Drawn in the caution colour rather than the secondary text colour.
    bool isCaution = false;
    // The sentence behind the line's info button; only the hourly limit has one.
    std::optional<std::string> info;

    static std::optional<LightsFollowStatus> of(const KeyColorFollowState& state, bool schedulingOn);

    bool operator==(const LightsFollowStatus&) const = default;
};

} // namespace kestrune
