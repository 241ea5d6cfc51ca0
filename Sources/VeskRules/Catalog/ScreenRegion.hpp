#pragma once

namespace kestrune {

// A rectangle as fractions of a screen's visible area (without the menu bar and the Dock), measured
// from its top-left corner: y grows downwards.
struct ScreenRegion {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr double maxX() const { return x + width; }
    constexpr double maxY() const { return y + height; }

    bool operator==(const ScreenRegion&) const = default;

    // A third is the double nearest 1/3, two thirds the double nearest 2/3, so the thirds meet
    // exactly: the right edge of the centre third is the left edge of the right third.
    static constexpr double third = 1.0 / 3.0;
    static constexpr double twoThirds = 2.0 / 3.0;

    static constexpr ScreenRegion full() { return {0, 0, 1, 1}; }
    static constexpr ScreenRegion leftHalf() { return {0, 0, 0.5, 1}; }
    static constexpr ScreenRegion rightHalf() { return {0.5, 0, 0.5, 1}; }
    static constexpr ScreenRegion topHalf() { return {0, 0, 1, 0.5}; }
    static constexpr ScreenRegion bottomHalf() { return {0, 0.5, 1, 0.5}; }
    static constexpr ScreenRegion topLeft() { return {0, 0, 0.5, 0.5}; }
    static constexpr ScreenRegion topRight() { return {0.5, 0, 0.5, 0.5}; }
    static constexpr ScreenRegion bottomLeft() { return {0, 0.5, 0.5, 0.5}; }
    static constexpr ScreenRegion bottomRight() { return {0.5, 0.5, 0.5, 0.5}; }
    static constexpr ScreenRegion leftThird() { return {0, 0, third, 1}; }
    static constexpr ScreenRegion centerThird() { return {third, 0, third, 1}; }
    static constexpr ScreenRegion rightThird() { return {twoThirds, 0, third, 1}; }
    static constexpr ScreenRegion leftTwoThirds() { return {0, 0, twoThirds, 1}; }
    static constexpr ScreenRegion rightTwoThirds() { return {third, 0, twoThirds, 1}; }
    static constexpr ScreenRegion almostFull() { return {0.05, 0.05, 0.9, 0.9}; }
    static constexpr ScreenRegion centered() { return {0.25, 0.2, 0.5, 0.6}; }
};

} // namespace kestrune
