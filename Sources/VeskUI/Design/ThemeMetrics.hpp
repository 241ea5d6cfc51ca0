#pragma once

#include "VeskRules/ProfileStyle.hpp"

#include <variant>

namespace kestrune::Theme {

// Gaps, in logical pixels.
namespace Spacing {
inline constexpr double xs = 4, s = 8, m = 12, l = 16, xl = 24, xxl = 36;
}

// Corner radii, in logical pixels.
namespace Radius {
inline constexpr double key = 7, control = 8, card = 14, panel = 20;
}

// The keyboard focus ring: it lies `ringGap` outside a control's edge and is `ringWidth` wide.
// `ringRoom` is what it takes beyond the edge, with a pixel for its antialiased rim: layouts keep
// that much free between a focusable control and the edge of a window or a scrolled view, and a
// scrolled view brings a focused control into sight with that much round it.
namespace Focus {
inline constexpr double ringGap = 1, ringWidth = 2;
inline constexpr int ringRoom = 4;
} // namespace Focus

// A damped spring: how long one swing takes and how much of it is damped away.
struct Spring {
    double response = 0;        // seconds
    double dampingFraction = 0; // 1 is critically damped
    double blendDuration = 0;   // seconds
    bool operator==(const Spring&) const = default;
};

// An ease in and out: slow to start, quick through the middle, slow to land.
struct Ease {
    double duration = 0; // seconds
    bool operator==(const Ease&) const = default;
};

// The same pace all the way (a level meter following the voice).
struct Linear {
    double duration = 0; // seconds
    bool operator==(const Linear&) const = default;
};

// How a value moves to a new target.
using Movement = std::variant<Spring, Ease, Linear>;

namespace Motion {
inline constexpr Spring quick{0.18, 0.85, 0};
inline constexpr Spring smooth{0.36, 0.84, 0};
} // namespace Motion

KESTRUNE_ENUM(FontWeight, regular, medium, semibold, bold);

// A text style. The design is the subtree's (a profile's own design applies to its texts).
struct TextStyle {
    double size = 0; // logical pixels
    FontWeight weight = FontWeight::regular;
    ProfileTypeDesign design = ProfileTypeDesign::standard;

    TextStyle weighted(FontWeight other) const { return {size, other, design}; }
    TextStyle designed(ProfileTypeDesign other) const { return {size, weight, other}; }
    bool operator==(const TextStyle&) const = default;
};

namespace Typography {
inline constexpr TextStyle largeTitle{30, FontWeight::bold};
inline constexpr TextStyle title{21, FontWeight::semibold};
inline constexpr TextStyle headline{16, FontWeight::semibold};
inline constexpr TextStyle body{15, FontWeight::regular};
inline constexpr TextStyle caption{13, FontWeight::regular};
inline constexpr TextStyle footnote{12, FontWeight::medium};
// The sample of a type design among the choices, in that design.
inline constexpr TextStyle designSample{18, FontWeight::semibold};
} // namespace Typography

} // namespace kestrune::Theme

namespace kestrune::MainMotion {
// The main window's one move for swapping areas, panels and panel contents, and around the edits
// made from side panels, so that the panel, the drawing and the overview change together.
inline constexpr Theme::Ease swap{0.3};
} // namespace kestrune::MainMotion
