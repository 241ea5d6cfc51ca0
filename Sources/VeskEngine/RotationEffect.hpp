#pragma once

#include "VeskEngine/MediaKey.hpp"
#include "VeskEngine/ScrollAxis.hpp"
#include "VeskRules/KeyCombo.hpp"

#include <variant>

namespace kestrune {

class KnobFunction;

// What one step of a knob function does in one direction.
class RotationEffect {
public:
    enum class Kind { mediaKey, keyCombo, scroll, lightBrightness };

    struct LightBrightness {
        bool operator==(const LightBrightness&) const = default;
    };

    RotationEffect(MediaKey key)
        : value_(key) {}
    RotationEffect(KeyCombo combo)
        : value_(std::move(combo)) {}
    RotationEffect(ScrollAxis axis)
        : value_(axis) {}
    RotationEffect(LightBrightness brightness)
        : value_(brightness) {}

    // Total over every function; the direction and amount of a scroll come from the rotation.
    static RotationEffect effect(const KnobFunction& function, bool clockwise);

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    bool operator==(const RotationEffect&) const = default;

private:
    std::variant<MediaKey, KeyCombo, ScrollAxis, LightBrightness> value_; // in the order of Kind
};

} // namespace kestrune
