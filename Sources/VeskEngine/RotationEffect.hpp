/*
 * Stores one of five payloads in a variant whose cases are tied to `Kind`, so callers test
 * `kind()` or ask `as` for the payload they can handle.
 */
#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskEngine/MediaKey.hpp"
#include "VeskEngine/ScrollAxis.hpp"
#include "VeskEngine/WindowManagerAction.hpp"
#include "VeskRules/KeyCombo.hpp"

#include <variant>

namespace kestrune {

class KnobFunction;

// What one step of a knob function does in one direction.
class RotationEffect {
public:
    enum class Kind { mediaKey, keyCombo, scroll, lightBrightness, windowManager };

    // Carries no data, so two of these are equal whatever the turn was.
    struct LightBrightness {
        bool operator==(const LightBrightness&) const = default;
    };

    // The constructors are implicit so that `effect` can return a bare payload such as a media
    // key.
    RotationEffect(MediaKey key)
        : value_(key) {}
    RotationEffect(KeyCombo combo)
        : value_(std::move(combo)) {}
    RotationEffect(ScrollAxis axis)
        : value_(axis) {}
    RotationEffect(LightBrightness brightness)
        : value_(brightness) {}
    RotationEffect(WindowManagerAction action)
        : value_(action) {}

    // Total over every function; the direction and amount of a scroll come from the rotation.
    static RotationEffect effect(const KnobFunction& function, bool clockwise);

    Kind kind() const { return Cases::kindOf(value_); }
    // Null when another case is held. The pointer refers into this object and must not outlive it.
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    bool operator==(const RotationEffect&) const = default;

private:
    using Cases =
        TaggedCases<TaggedCase<Kind::mediaKey, MediaKey>, TaggedCase<Kind::keyCombo, KeyCombo>,
                    TaggedCase<Kind::scroll, ScrollAxis>, TaggedCase<Kind::lightBrightness, LightBrightness>,
                    TaggedCase<Kind::windowManager, WindowManagerAction>>;

    // A new kind needs its entry in `Cases` and a constructor as well.
    Cases::Variant value_;
};

} // namespace kestrune
