#pragma once

// The light of one key in one frame of the on-screen lighting simulation, the colours it is made
// of, and the tables that turn the keyboard's speed, brightness and colour numbers into them.
// Plain values and pure functions.

#include "VeskRules/KeyLights/KeyColor.hpp"

#include <array>
#include <optional>

namespace kestrune {

// Each channel 0 to 1.
struct SimulationColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    // The keyboard's colour of a colour id 0 to 6; none for the random colour (7) and anything else,
    // which callers show with the hue wheel.
    static std::optional<SimulationColor> fixed(int colorID);
    // A fully saturated, fully bright colour at a fraction of a turn of the hue wheel: 0 red, 1/6
    // yellow, 1/3 green, 1/2 cyan, 2/3 blue, 5/6 magenta; it repeats every whole number.
    static SimulationColor wheel(double position);

    bool operator==(const SimulationColor&) const = default;
};

// The colour already multiplied by the intensity, and the intensity as alpha; every field 0 to 1.
// The zero light is a key that has a light but is dark at this moment.
struct SimulatedLight {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    // The intensity is clamped to 0 to 1; a number that is not finite counts as 0.
    SimulatedLight(SimulationColor color, double intensity);
    constexpr SimulatedLight() = default;
    constexpr SimulatedLight(double red, double green, double blue, double alpha)
        : red(red)
        , green(green)
        , blue(blue)
        , alpha(alpha) {}

    // Every field times the factor, clamped; a product that is not finite becomes 0.
    SimulatedLight scaled(double factor) const;
    // What a keycap shows: the colour without the intensity, none for a light too faint to see.
    std::optional<KeyColor> keyColor() const;

    bool operator==(const SimulatedLight&) const = default;
};

// How the keyboard's numbers play on screen.
namespace SimulationCalibration {

// By speed 0 to 4.
inline constexpr std::array<double, 5> speedFactors{0.4, 0.7, 1.0, 1.55, 2.3};
// By brightness level 0 to 9: the level over 9.
inline constexpr std::array<double, 10> brightnessGain{0.0 / 9, 1.0 / 9, 2.0 / 9, 3.0 / 9, 4.0 / 9,
                                                       5.0 / 9, 6.0 / 9, 7.0 / 9, 8.0 / 9, 9.0 / 9};
// By colour id 0 to 6: red, green, blue, yellow, magenta, cyan, white.
inline constexpr std::array<SimulationColor, 7> palette{{
    {1.0, 0.05, 0.06},
    {0.1, 1.0, 0.2},
    {0.14, 0.3, 1.0},
    {1.0, 0.84, 0.0},
    {1.0, 0.1, 0.9},
    {0.08, 0.94, 1.0},
    {1.0, 1.0, 1.0},
}};

// The playback rate of a speed, the same for every effect; speeds outside 0 to 4 take the nearest.
double playbackRate(int speed);
// The gain of a brightness level; levels outside 0 to 9 take the nearest.
double gain(int brightness);

} // namespace SimulationCalibration

// A deterministic number in [0, 1) from two integers and a seed: the effects' only randomness, so
// that the same seed and time always give the same picture.
namespace SimulationNoise {

double unit(std::int64_t a, std::int64_t b, std::uint64_t seed);

} // namespace SimulationNoise

} // namespace kestrune
