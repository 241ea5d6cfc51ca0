/*
 * Turns colour ids, hues and intensities into the light of a key, and that light into the bytes of
 * a keycap's colour. Light is stored already multiplied by its intensity, so scaling touches all
 * four fields alike and keyColor divides the intensity out again. Channels pass through one clamp,
 * and the noise function mixes its integers without keeping state.
 */
#include "VeskUI/Lights/Simulation/SimulatedLight.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// Clamped to 0 to 1; what is not a number at all is dark.
double lightChannel(double value) {
    // The finite test comes first because a clamp lets a NaN through; infinity also becomes 0
    // here, not 1.
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

std::uint8_t keyColorByte(double channel) {
    return static_cast<std::uint8_t>(std::lround(lightChannel(channel) * 255));
}

} // namespace

std::optional<SimulationColor> SimulationColor::fixed(int colorID) {
    if (colorID < 0 || colorID >= static_cast<int>(SimulationCalibration::palette.size())) {
        return std::nullopt;
    }
    const SimulationColor& color = SimulationCalibration::palette[static_cast<std::size_t>(colorID)];
    return SimulationColor{lightChannel(color.red), lightChannel(color.green), lightChannel(color.blue)};
}

SimulationColor SimulationColor::wheel(double position) {
    // Keeps only the part of a turn, also for negative positions: -0.25 becomes 0.75.
    const double turn = position - std::floor(position);
    const double sextant = turn * 6;
    // A fraction just below 1 can round up to exactly 6.
    const int sector = std::min(static_cast<int>(sextant), 5);
    // Within a sector one channel moves while the others stay put. Position 0.25 gives sextant
    // 1.5, sector 1 and down 0.5, so the colour is {0.5, 1, 0}.
    const double up = lightChannel(sextant - sector);
    const double down = lightChannel(1 - up);
    switch (sector) {
    case 0:
        return {1, up, 0};
    case 1:
        return {down, 1, 0};
    case 2:
        return {0, 1, up};
    case 3:
        return {0, down, 1};
    case 4:
        return {up, 0, 1};
    default:
        return {1, 0, down};
    }
}

SimulatedLight::SimulatedLight(SimulationColor color, double intensity) {
    const double i = lightChannel(intensity);
    red = lightChannel(color.red * i);
    green = lightChannel(color.green * i);
    blue = lightChannel(color.blue * i);
    alpha = i;
}

SimulatedLight SimulatedLight::scaled(double factor) const {
    return {lightChannel(red * factor), lightChannel(green * factor), lightChannel(blue * factor),
            lightChannel(alpha * factor)};
}

std::optional<KeyColor> SimulatedLight::keyColor() const {
    // The threshold also keeps the division below away from an alpha of 0.
    if (alpha <= 0.02) {
        return std::nullopt;
    }
    // Red 0.4 at alpha 0.5 gives 0.8 again, which is byte 204.
    return KeyColor{keyColorByte(red / alpha), keyColorByte(green / alpha), keyColorByte(blue / alpha)};
}

double SimulationCalibration::playbackRate(int speed) {
    return speedFactors[static_cast<std::size_t>(
        std::clamp(speed, 0, static_cast<int>(speedFactors.size()) - 1))];
}

double SimulationCalibration::gain(int brightness) {
    return brightnessGain[static_cast<std::size_t>(
        std::clamp(brightness, 0, static_cast<int>(brightnessGain.size()) - 1))];
}

namespace {

constexpr std::uint64_t goldenGamma = 0x9E3779B97F4A7C15;

constexpr std::uint64_t splitMixFinal(std::uint64_t z) {
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9;
    z ^= z >> 27;
    z *= 0x94D049BB133111EB;
    z ^= z >> 31;
    return z;
}

} // namespace

double SimulationNoise::unit(std::int64_t a, std::int64_t b, std::uint64_t seed) {
    // Unsigned words wrap where signed ones would overflow.
    const auto first = splitMixFinal(static_cast<std::uint64_t>(a) * 0x100000001B3 + goldenGamma);
    // The two integers are prepared differently, so that swapping them changes the result and
    // equal ones do not cancel out in the exclusive or.
    const auto second = splitMixFinal(static_cast<std::uint64_t>(b) + 0xABCD + goldenGamma);
    const auto z = splitMixFinal((first ^ second ^ seed) + goldenGamma);
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result stays just
    // below 1.
    return static_cast<double>(z >> 11) * 0x1p-53;
}

} // namespace kestrune
