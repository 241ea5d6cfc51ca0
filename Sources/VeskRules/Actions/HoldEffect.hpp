#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrune {

// What a while-held action does for as long as its key is down: show the key guide, or make the
// knob's turns perform one knob function.
class HoldEffect {
public:
    enum class Kind { keyGuide, knobFunction };

    static HoldEffect keyGuide() { return HoldEffect(KeyGuide{}); }
    static HoldEffect knobFunction(KnobFunction function) { return HoldEffect(std::move(function)); }

    Kind kind() const { return Cases::kindOf(value_); }
    const KnobFunction* function() const { return std::get_if<KnobFunction>(&value_); }

    // "Mostrar teclas", or "Knob: <function title> ao segurar", in the language in force.
    std::string title() const;
    std::string_view symbolName() const;
    bool turnsTheKnob() const { return kind() == Kind::knobFunction; }

    bool operator==(const HoldEffect&) const = default;

private:
    struct KeyGuide {
        bool operator==(const KeyGuide&) const = default;
    };
    using Cases =
        TaggedCases<TaggedCase<Kind::keyGuide, KeyGuide>, TaggedCase<Kind::knobFunction, KnobFunction>>;

    explicit HoldEffect(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

} // namespace kestrune

template <> struct std::hash<kestrune::HoldEffect> {
    std::size_t operator()(const kestrune::HoldEffect& effect) const noexcept;
};
