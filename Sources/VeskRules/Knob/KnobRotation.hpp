#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/Knob/KnobMode.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace kestrune {

class UuidGenerator;

// What turning the knob does in one profile: one fixed mode, or a cycle of modes that
// `knobNextMode` steps through. An empty cycle is valid and yields no mode.
class KnobRotation {
public:
    enum class Kind { fixed, modes };

    // The most modes the knob editors let a cycle have.
    static constexpr std::size_t maxModeCount = 12;

    static KnobRotation fixed(KnobMode mode) { return KnobRotation(Fixed{std::move(mode)}); }
    static KnobRotation cycle(std::vector<KnobMode> modes) { return KnobRotation(Cycle{std::move(modes)}); }

    // Volume, vertical scroll, horizontal scroll, zoom and tab switching with brackets.
    static KnobRotation factoryModes(UuidGenerator& ids);

    Kind kind() const { return Cases::kindOf(value_); }
    bool cycles() const { return kind() == Kind::modes; }
    // The cycle's modes, or the fixed mode alone.
    std::span<const KnobMode> modes() const;
    // The first mode with the identifier.
    const KnobMode* mode(const Uuid& id) const;
    // The mode after the first one with the identifier, wrapping around; none for fewer than two
    // modes or an unknown identifier.
    std::optional<KnobMode> modeAfter(const Uuid& id) const;

    bool operator==(const KnobRotation&) const = default;

private:
    struct Fixed {
        KnobMode mode;
        bool operator==(const Fixed&) const = default;
    };
    struct Cycle {
        std::vector<KnobMode> modes;
        bool operator==(const Cycle&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::fixed, Fixed>, TaggedCase<Kind::modes, Cycle>>;

    explicit KnobRotation(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

} // namespace kestrune
