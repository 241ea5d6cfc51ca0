#pragma once

// What the keyboard drawing animates: the keys' own colours, one built-in effect with its numbers,
// or nothing; and whether that differs from what the keyboard shows (a preview).

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"

#include <cstdint>
#include <optional>
#include <variant>

namespace kestrune {

// One effect as the simulation plays it.
struct LightEffectParameters {
    int effectID = 0;
    int speed = 0;      // 0 to 4
    int colorID = 0;    // 0 to 6 a palette colour, 7 the random colour
    int brightness = 0; // 0 to 9
    std::uint64_t seed = 0;

    bool operator==(const LightEffectParameters&) const = default;
};

KESTRUNE_ENUM(LightSimulationPlanKind, perKey, effect, none);

class LightSimulationPlan {
public:
    using Kind = LightSimulationPlanKind;

    static LightSimulationPlan perKey(bool isPreview) { return LightSimulationPlan(PerKey{isPreview}); }
    static LightSimulationPlan effect(const LightEffectParameters& parameters, bool isPreview) {
        return LightSimulationPlan(Effect{parameters, isPreview});
    }
    static LightSimulationPlan none() { return LightSimulationPlan(None{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The parameters of an effect plan.
    const LightEffectParameters* parameters() const;
    // False for nothing.
    bool isPreview() const;
    // The per-key effect's id for the keys' own colours, the effect's id, none for nothing: what a
    // preview restarts on when it changes.
    std::optional<int> effectKey() const;

    bool operator==(const LightSimulationPlan&) const = default;

private:
    struct PerKey {
        bool isPreview;
        bool operator==(const PerKey&) const = default;
    };
    struct Effect {
        LightEffectParameters parameters;
        bool isPreview;
        bool operator==(const Effect&) const = default;
    };
    struct None {
        bool operator==(const None&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::perKey, PerKey>, TaggedCase<Kind::effect, Effect>,
                              TaggedCase<Kind::none, None>>;

    explicit LightSimulationPlan(Cases::Variant value)
        : value_(value) {}

    Cases::Variant value_;
};

} // namespace kestrune
