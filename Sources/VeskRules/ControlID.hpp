#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/KeyControl.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace kestrune {

// What an editor has selected: one control, or the knob's rotation as a whole.
class ControlID {
public:
    enum class Kind { key, knobRotation };

    static ControlID key(KeyControl control) { return ControlID(control); }
    static ControlID knobRotation() { return ControlID(KnobRotationCase{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The control of a `key` selection.
    std::optional<KeyControl> control() const;
    // The control's name, or "knobRotation".
    std::string_view id() const;

    bool operator==(const ControlID&) const = default;

private:
    struct KnobRotationCase {
        bool operator==(const KnobRotationCase&) const = default;
    };
    using Cases =
        TaggedCases<TaggedCase<Kind::key, KeyControl>, TaggedCase<Kind::knobRotation, KnobRotationCase>>;

    explicit ControlID(Cases::Variant value)
        : value_(value) {}

    Cases::Variant value_;
};

} // namespace kestrune

template <> struct std::hash<kestrune::ControlID> {
    std::size_t operator()(const kestrune::ControlID& value) const noexcept {
        return std::hash<std::string_view>{}(value.id()) ^ static_cast<std::size_t>(value.kind());
    }
};
