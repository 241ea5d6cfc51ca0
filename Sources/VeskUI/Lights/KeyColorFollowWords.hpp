#pragma once

// The per-app key-colour follower's state in words, as the lights panel and the menu show it.

#include "VeskRuntime/KeyLights/KeyColorFollowState.hpp"

#include <optional>
#include <string>

namespace kestrune {

struct KeyColorFollowWords {
    // The status line in the current language; none while following is off.
    static std::optional<std::string> statusText(const KeyColorFollowState& state);
    // The same while the weekly time bands are on, which word the waits for the next band instead
    // of the next app switch.
    static std::optional<std::string> statusText(const KeyColorFollowState& state, bool schedulingOn);
    // The few words of the lights panel's follow line; none while following is off.
    static std::optional<std::string> shortLabel(const KeyColorFollowState& state, bool schedulingOn);
};

} // namespace kestrune
