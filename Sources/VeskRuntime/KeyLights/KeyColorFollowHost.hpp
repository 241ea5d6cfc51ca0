#pragma once

// What the per-app key-colour follower asks of its host: what following means now, the keyboard's
// last input, the plan last written, and a way to the keyboard. Called on the main loop.

#include "VeskLighting/Keys/KeyLightApplyResult.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace kestrune {

struct KeyColorFollowContext {
    // Following is on.
    bool isOn = false;
    // A write can reach the keyboard now.
    bool canWrite = false;
    // The name shown with the status.
    std::optional<std::string> appName;
    // The colours in force.
    KeyLightPlan plan;
    // Frontmost-app changes matter.
    bool reactsToAppChange = false;

    bool operator==(const KeyColorFollowContext&) const = default;
};

class KeyColorFollowHost {
public:
    using Time = std::chrono::system_clock::time_point;

    virtual ~KeyColorFollowHost() = default;

    virtual KeyColorFollowContext followContext() const = 0;
    // When the configured keyboard last produced input.
    virtual std::optional<Time> keyboardLastInputAt() const = 0;
    // The plan last written to the keyboard.
    virtual std::optional<KeyLightPlan> lastAppliedPlan() const = 0;
    // A follower write of `plan` reached the keyboard.
    virtual void recordAppliedPlan(const KeyLightPlan& plan) = 0;
    // Writes exactly `plan`; `done` runs on the main loop with the answer.
    virtual void writeKeyColors(const KeyLightPlan& plan,
                                std::move_only_function<void(KeyLightApplyResult)> done) = 0;
};

} // namespace kestrune
