/*
 * Holds one requested lighting setting, be it an effect, a brightness, a speed or a colour. The
 * constructor chosen by the argument's type fills the variant, `kind()` names the case held, and
 * the accessor of that case gives the value while the other three give none.
 * `PendingLightingChanges::merging` switches on the kind and dereferences the matching accessor
 * untested, so the two must keep agreeing.
 */
#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "VeskLighting/Block/LightColor.hpp"
#include "VeskLighting/Block/LightingLevels.hpp"
#include "VeskLighting/Protocol/LightEffect.hpp"

#include <optional>
#include <variant>

namespace kestrune {

KESTRUNE_ENUM(LightingChangeKind, effect, brightness, speed, color);

// One change of the built-in lighting that a caller asks for.
class LightingChange {
public:
    explicit LightingChange(LightEffect effect)
        : value_(effect) {}
    explicit LightingChange(Brightness brightness)
        : value_(brightness) {}
    explicit LightingChange(Speed speed)
        : value_(speed) {}
    explicit LightingChange(LightColor color)
        : value_(color) {}

    LightingChangeKind kind() const { return Cases::kindOf(value_); }

    std::optional<LightEffect> effect() const { return get<LightEffect>(); }
    std::optional<Brightness> brightness() const { return get<Brightness>(); }
    std::optional<Speed> speed() const { return get<Speed>(); }
    std::optional<LightColor> color() const { return get<LightColor>(); }

    bool operator==(const LightingChange&) const = default;

private:
    // The type alone selects the case, so no two cases may share one: `std::get_if` by type does
    // not compile when the type occurs twice.
    template <class T> std::optional<T> get() const {
        const T* value = std::get_if<T>(&value_);
        return value ? std::optional<T>(*value) : std::nullopt;
    }

    using Cases = TaggedCases<TaggedCase<LightingChangeKind::effect, LightEffect>,
                              TaggedCase<LightingChangeKind::brightness, Brightness>,
                              TaggedCase<LightingChangeKind::speed, Speed>,
                              TaggedCase<LightingChangeKind::color, LightColor>>;

    Cases::Variant value_;
};

} // namespace kestrune
