#pragma once

#include "Platform/Time/Calendar.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/KeyLights/OtherKeysLight.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct KeyLightManualOverride;

// Whether a control has a light of its own: all but the knob press.
constexpr bool hasLED(KeyControl control) {
    return control != KeyControl::knobPress;
}

struct KeyLightAssignment {
    KeyControl control;
    KeyColor color;

    bool operator==(const KeyLightAssignment&) const = default;
};

// A board key that is no control, and its colour.
struct BoardKeyLight {
    LightKey key;
    KeyColor color;

    bool operator==(const BoardKeyLight&) const = default;
};

// What to paint on the keyboard's per-key lighting. Every plan built here lists the controls in
// control order and the board keys in layout order, each at most once, so that equal colours give
// equal plans (the lists compare in order).
struct KeyLightPlan {
    std::vector<KeyLightAssignment> assignments;
    std::vector<BoardKeyLight> boardAssignments;
    // What keys the plan does not list show.
    OtherKeysLight otherKeys = OtherKeysLight::keep;
    // Brightness of the per-key mode, 0-9; absent leaves the keyboard's own.
    std::optional<int> brightness;

    KeyLightPlan() = default;
    // A present brightness is clamped into 0-9.
    KeyLightPlan(std::vector<KeyLightAssignment> assignments, std::vector<BoardKeyLight> boardAssignments,
                 OtherKeysLight otherKeys, std::optional<int> brightness = std::nullopt);

    // The global profile's own colours, the knob press's included, and the configuration's rule for
    // the other keys.
    static KeyLightPlan make(const Configuration& configuration);
    // The colours in force for the profile that is active for the frontmost app.
    static KeyLightPlan make(const Configuration& configuration,
                             const std::optional<std::string>& frontmostBundleID);
    // What the profile shows, every other key dark: the plan of the colours the user paints.
    static KeyLightPlan shown(const Configuration& configuration, const Uuid& profileID);
    // The profile colours without the rules: the frontmost app's only while key colours follow it.
    static KeyLightPlan effective(const Configuration& configuration,
                                  const std::optional<std::string>& frontmostBundleID);

    // The plan of the colours in force at the instant. With time bands switched off and no forced
    // scheme that counts, the profile colours above (board keys included); otherwise the resolver's
    // winning lights, which carry no board keys.
    static KeyLightPlan effective(const Configuration& configuration,
                                  const std::optional<std::string>& frontmostBundleID, Instant now,
                                  const std::optional<KeyLightManualOverride>& manual,
                                  const Calendar& calendar);

    bool isEmpty() const { return assignments.empty() && boardAssignments.empty(); }
    std::size_t litKeyCount() const { return assignments.size() + boardAssignments.size(); }
    // Writing it would change nothing. An empty plan with `off` still turns every key dark.
    bool isNoOp() const { return isEmpty() && otherKeys == OtherKeysLight::keep; }

    bool operator==(const KeyLightPlan&) const = default;
};

} // namespace kestrune
