#pragma once

#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"
#include "VeskRules/KeyLights/KeyLightScheme.hpp"
#include "VeskRules/KeyLights/OtherKeysLight.hpp"

#include <optional>
#include <string>
#include <variant>

namespace kestrune {

struct Configuration;

// A colour scheme forced by hand, until `expiresAt` (absent: until it is released). It lives with
// the caller and is never stored.
struct KeyLightManualOverride {
    Uuid schemeID;
    std::optional<Instant> expiresAt;

    // At the expiry itself the override has ended.
    bool isActive(Instant instant) const { return !expiresAt || instant < *expiresAt; }

    // The scheme forced until the colours that bands and profiles give would change by themselves;
    // without such a change ahead, until it is released.
    static KeyLightManualOverride forcing(const Uuid& schemeID, const Configuration& configuration,
                                          const std::optional<std::string>& frontmostBundleID, Instant now,
                                          const Calendar& calendar);

    bool operator==(const KeyLightManualOverride&) const = default;
};

// Where the key colours in force come from: a time band of a profile, a profile's own colours, or
// the scheme forced by hand.
class KeyLightSource {
public:
    enum class Kind { rule, profileDefault, manual };

    static KeyLightSource rule(const Uuid& profileID, const Uuid& ruleID) {
        return KeyLightSource(Rule{profileID, ruleID});
    }
    static KeyLightSource profileDefault(const Uuid& profileID) {
        return KeyLightSource(ProfileDefault{profileID});
    }
    static KeyLightSource manual() { return KeyLightSource(Manual{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The profile of a band or of own colours.
    std::optional<Uuid> profileID() const;
    std::optional<Uuid> ruleID() const;

    bool operator==(const KeyLightSource&) const = default;

private:
    struct Rule {
        Uuid profileID;
        Uuid ruleID;
        bool operator==(const Rule&) const = default;
    };
    struct ProfileDefault {
        Uuid profileID;
        bool operator==(const ProfileDefault&) const = default;
    };
    struct Manual {
        bool operator==(const Manual&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::rule, Rule>, TaggedCase<Kind::profileDefault, ProfileDefault>,
                              TaggedCase<Kind::manual, Manual>>;
    using Value = Cases::Variant;
    explicit KeyLightSource(Value value)
        : value_(value) {}

    Value value_;
};

// The key colours in force, their rule for the other keys and their brightness.
struct EffectiveKeyLights {
    KeyLightSource source = KeyLightSource::manual();
    // Absent for a profile's own colours.
    std::optional<KeyLightScheme> scheme;
    KeyColorMap colors;
    OtherKeysLight otherKeys = OtherKeysLight::keep;
    std::optional<int> brightness;

    // The lit controls in control order (never the knob press), no board keys, the brightness
    // clamped into 0-9.
    KeyLightPlan plan() const;

    bool operator==(const EffectiveKeyLights&) const = default;
};

} // namespace kestrune
