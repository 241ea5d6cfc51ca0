#pragma once

// How a key's colour is drawn wherever it appears (a dot beside a control, the rim of a keycap, a
// band of the timeline): the colour itself, and a white or black outline whenever the colour would
// not stand out from one of the backgrounds it is drawn on.

#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <optional>
#include <span>

namespace kestrune {

struct KeyColorMark {
    // Below this contrast ratio a colour needs its outline.
    static constexpr double minimumContrast = 3;

    Tone fill;                   // the key colour, opaque
    std::optional<Tone> outline; // opaque white or black, when the fill needs one

    // The backgrounds come in the caller's order of importance; an empty list needs no outline.
    static KeyColorMark on(KeyColor color, std::span<const Tone> backgrounds);

    bool operator==(const KeyColorMark&) const = default;
};

// The widths of a coloured rim drawn inside a shape's edge: the outline shows as a line 1.5 wide
// along the inner side of the colour, and the colour casts its glow around the shape.
struct KeyColorRimWidths {
    double fill;
    double outline;
    double glowRadius;

    static KeyColorRimWidths of(double width) { return {width, width + 1.5, width * 1.6}; }

    bool operator==(const KeyColorRimWidths&) const = default;
};

std::size_t hashValue(const KeyColorMark& mark);

} // namespace kestrune

template <> struct std::hash<kestrune::KeyColorMark> {
    std::size_t operator()(const kestrune::KeyColorMark& mark) const noexcept {
        return kestrune::hashValue(mark);
    }
};
