/*
 * Computes the light of one key at one moment, with one formula per built-in effect. unscaledLight
 * picks the formula from a table by effect id and hands it the frame; most formulas wrap that
 * frame in EffectTerms, which supplies the time, the noise and the colour. Many split a running
 * cycle count into a whole step, which draws that cycle's random values, and a fraction, which
 * shapes the intensity. Nothing is kept between calls, so frames can be computed in any order.
 */
#include "VeskUI/Lights/Simulation/LightEffectSimulator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace kestrune {

namespace {

// The notation the formulas are written in: the frame's noise, the chosen colour or the wheel, a
// light, and the few steps of arithmetic every formula shares.
struct EffectTerms {
    static constexpr double fullTurn = 2 * std::numbers::pi;
    static constexpr SimulatedLight zero{};

    // Held by reference, so the terms must not outlive the frame they were built from.
    const EffectFrame& frame;

    const SimulatedKeyPoint& key() const { return frame.point; }
    double t() const { return frame.time; }
    // The second argument numbers the draw: different numbers give one column or cycle separate
    // values for speed, start and colour, all repeatable from the seed.
    double noise(std::int64_t a, std::int64_t b) const { return SimulationNoise::unit(a, b, frame.seed); }
    // The chosen palette colour, or the wheel at `hue` for the random colour.
    SimulationColor chosen(double hue) const {
        return SimulationColor::fixed(frame.colorID).value_or(SimulationColor::wheel(hue));
    }
    bool isRandomColor() const { return !SimulationColor::fixed(frame.colorID).has_value(); }

    static SimulatedLight lit(SimulationColor color, double intensity) { return {color, intensity}; }

    // The whole step a real time is in, as a noise argument. A double outside the integer's range
    // does not convert, so it is held at the range's ends first (and what is no number is step 0).
    static std::int64_t step(double value) {
        constexpr double lowest = -0x1p63;
        constexpr double highest = 0x1p63 - 1024; // the largest double below 2^63
        return std::isfinite(value)
                   ? static_cast<std::int64_t>(std::clamp(std::floor(value), lowest, highest))
                   : 0;
    }
    // Steps run past the integer's end by wrapping, as the noise's own arithmetic does.
    static std::int64_t offset(std::int64_t step, std::int64_t by) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(step) + static_cast<std::uint64_t>(by));
    }
    // Rounds down rather than toward zero, so negative cycles work too: -0.25 gives 0.75, which
    // fits the step of -1.
    static double fraction(double value) { return value - std::floor(value); }
    // 0 at the start of a cycle, 1 half-way, 0 again at the end.
    static double raisedCosine(double cycle) { return 0.5 - 0.5 * std::cos(fullTurn * cycle); }
};

} // namespace

SimulatedLight LightEffectSimulator::breathing(const EffectFrame& frame) {
    const EffectTerms f{frame};
    const double cycle = f.t() * 0.25;
    const std::int64_t breath = EffectTerms::step(cycle);
    // The colour is drawn once per 4 second breath and changes where the intensity is 0, so the
    // switch is not seen.
    return EffectTerms::lit(f.chosen(f.noise(breath, 1)),
                            EffectTerms::raisedCosine(EffectTerms::fraction(cycle)));
}

SimulatedLight LightEffectSimulator::flash(const EffectFrame& frame) {
    const EffectTerms f{frame};
    // Each lower row flashes a little later.
    const double cycle = (f.t() - 0.07 * f.key().row) * 0.5;
    // At time 0 the lower rows have a negative cycle: row 1 gives -0.035 and so phase 0.965, the
    // nearly dark end of the previous flash.
    const double phase = EffectTerms::fraction(cycle);
    // Rises in a straight line for 0.06 of the 2 second cycle, then decays along a curve. Both
    // parts give 1 at 0.06, so the peak has no jump.
    const double intensity = phase < 0.06 ? phase / 0.06 : std::pow(1 - (phase - 0.06) / 0.94, 2.2);
    return EffectTerms::lit(f.chosen(f.noise(EffectTerms::step(cycle), 2)), intensity);
}

SimulatedLight LightEffectSimulator::raindrops(const EffectFrame& frame) {
    const EffectTerms f{frame};
    const int column = f.key().column;
    // Each column has its own pace, one drop every 1.1 to 2 seconds, and its own starting point,
    // so the columns do not fall together.
    const double fall = f.t() / (f.noise(column, 10) * 0.9 + 1.1) + f.noise(column, 11);
    // The head runs on to 1.5, so the 0.45 long tail has left a key at y 1 before the cycle wraps.
    const double below = EffectTerms::fraction(fall) * 1.5 - f.key().y;
    if (below < 0 || below >= 0.45) {
        return EffectTerms::zero;
    }
    // Adding 100 keeps the colour draws apart from draws 10 and 11 while the fall count is not
    // negative. With the head at 0.9 and the key at 0.6, the intensity is about 0.19.
    return EffectTerms::lit(f.chosen(f.noise(column, EffectTerms::offset(EffectTerms::step(fall), 100))),
                            std::pow(1 - below / 0.45, 1.5));
}

SimulatedLight LightEffectSimulator::wave(const EffectFrame& frame) {
    const EffectTerms f{frame};
    if (f.isRandomColor()) {
        // Subtracting the time moves the rainbow toward larger x, by 0.2 of x per second.
        return EffectTerms::lit(SimulationColor::wheel(f.key().x * 0.9 - f.t() * 0.18), 1);
    }
    // The hue 0 goes unused, since this branch has a palette colour. The wave swings between 0.08
    // and 1, so no key goes fully dark.
    return EffectTerms::lit(f.chosen(0),
                            EffectTerms::raisedCosine(f.key().x * 1.1 - f.t() * 0.3) * 0.92 + 0.08);
}

SimulatedLight LightEffectSimulator::ripples(const EffectFrame& frame) {
    const EffectTerms f{frame};
    const double cycle = f.t() / 2.6;
    const std::int64_t ripple = EffectTerms::step(cycle);
    const double phase = EffectTerms::fraction(cycle);
    const double centreX = 12 * (f.noise(ripple, 20) - 0.5);
    const double centreY = 3.5 * (f.noise(ripple, 21) - 0.5);
    const double distance = std::hypot(f.key().dx - centreX, f.key().dy - centreY);
    const double radius = 12 * phase;
    const auto band = [distance](double around) { return std::exp(-std::pow((distance - around) / 1.3, 2)); };
    // A second ring follows at 60% of the radius and half the strength. Taking the larger of the
    // two, not their sum, keeps the intensity within 1.
    const double ring = std::max(band(radius), 0.5 * band(0.6 * radius));
    // The fade nears 0 as the cycle ends, so the jump to the next centre and colour happens in the
    // dark.
    return EffectTerms::lit(f.chosen(f.noise(ripple, 22)), std::pow(1 - phase, 0.8) * ring);
}

SimulatedLight LightEffectSimulator::stars(const EffectFrame& frame) {
    const EffectTerms f{frame};
    constexpr double glow = 0.04;
    const int key = f.key().sequence;
    // About 60% of the keys never twinkle. The draw depends on the key and the seed alone, so they
    // stay the same keys throughout.
    if (f.noise(key, 30) >= 0.4) {
        return EffectTerms::lit(f.chosen(0), glow);
    }
    const double twinkle = f.t() * (f.noise(key, 31) * 0.5 + 0.35) + f.noise(key, 32);
    // The negative half of the sine is cut before the power, because the even exponent would turn
    // it into a second flash. The outer maximum keeps the faint glow between flashes.
    const double intensity = std::max(
        std::pow(std::max(std::sin(EffectTerms::fullTurn * EffectTerms::fraction(twinkle)), 0.0), 4), glow);
    return EffectTerms::lit(f.chosen(f.noise(key, 33)), intensity);
}

SimulatedLight LightEffectSimulator::fadingShadow(const EffectFrame& frame) {
    const EffectTerms f{frame};
    const double cycle = f.t() * 0.25 - f.key().x * 0.5;
    const std::int64_t shadow = EffectTerms::step(cycle);
    // Each cycle starts at full light in a new colour and then fades: a quarter of the way in, the
    // intensity is about 0.63.
    return EffectTerms::lit(f.chosen(f.noise(shadow, 3)), std::pow(1 - EffectTerms::fraction(cycle), 1.6));
}

SimulatedLight LightEffectSimulator::snake(const EffectFrame& frame) {
    const EffectTerms f{frame};
    // After the last key the head runs on for as many steps as the tail is long.
    constexpr double tail = 9;
    constexpr double path = SimulationGeometry::keyCount + tail;
    const double head = std::fmod(f.t() * 22, path);
    // Negative while the head has yet to reach the key. With the head at 30.5, key 28 is 2.5
    // behind and gets 1 - 2.5 / 9, about 0.72.
    const double behind = head - f.key().sequence;
    if (behind < 0 || behind >= tail) {
        return EffectTerms::zero;
    }
    return EffectTerms::lit(f.chosen(f.t() * 0.1 + f.key().sequence / path), 1 - behind / tail);
}

SimulatedLight LightEffectSimulator::neonStream(const EffectFrame& frame) {
    const EffectTerms f{frame};
    // The cosine repeats by itself, so the running value needs no fraction.
    const double stream = EffectTerms::raisedCosine(0.8 * f.key().x + 0.35 * f.key().y - 0.35 * f.t());
    return EffectTerms::lit(f.chosen(f.key().x * 0.5 - f.t() * 0.1), std::pow(stream, 2.2) * 0.9 + 0.1);
}

SimulatedLight LightEffectSimulator::sineWave(const EffectFrame& frame) {
    const EffectTerms f{frame};
    // The absolute distance mirrors the two halves, and the subtracted time sends the swell
    // outward from the centre.
    const double across = std::abs(f.key().dx);
    const double swell = EffectTerms::raisedCosine(0.11 * across - 0.35 * f.t());
    return EffectTerms::lit(f.chosen(0.04 * across - 0.1 * f.t()), std::pow(swell, 1.5) * 0.95 + 0.05);
}

SimulatedLight LightEffectSimulator::scan(const EffectFrame& frame) {
    const EffectTerms f{frame};
    // Sweeps 0 → 1 → 0 across the board.
    const double sweep = 2 * EffectTerms::fraction(f.t() * 0.28 * 0.5);
    const double position = sweep > 1 ? 2 - sweep : sweep;
    // Keys 0.1 or more from the bar are dark. The maximum also spares the power a negative base,
    // which has no real result for the exponent 1.6.
    return EffectTerms::lit(f.chosen(position),
                            std::pow(std::max(1 - std::abs(f.key().x - position) / 0.1, 0.0), 1.6));
}

SimulatedLight LightEffectSimulator::waterfall(const EffectFrame& frame) {
    const EffectTerms f{frame};
    const int column = f.key().column;
    // The colour comes from the wheel whatever the frame's colour id is.
    const SimulationColor color = SimulationColor::wheel(
        0.04 * f.t() + static_cast<double>(column) / SimulationGeometry::gridColumns * 0.7);
    const double below =
        EffectTerms::fraction(f.noise(column, 41) + f.t() / (f.noise(column, 40) * 0.5 + 1.1)) * 1.6 -
        f.key().y;
    const double stream = below >= 0 && below < 0.7 ? 1 - below / 0.7 : 0;
    return EffectTerms::lit(color, std::max(stream, 0.12));
}

SimulatedLight LightEffectSimulator::blossom(const EffectFrame& frame) {
    const EffectTerms f{frame};
    const double phase = EffectTerms::fraction(f.t() / 3.2);
    const double radius = 11 * phase;
    // Stretching dy flattens the blossom: a radius of 11 reaches 11 sideways but only about 7.9 up
    // and down.
    const double distance = std::hypot(f.key().dx, 1.4 * f.key().dy);
    if (distance > radius) {
        return EffectTerms::zero;
    }
    // Brightest at the growing edge, dark from 5.5 behind it. At phase 0.5 the radius is 5.5, so a
    // key at distance 4 gets about 0.73, and 0.64 after the fade.
    const double rim = std::clamp(1 - (radius - distance) / 5.5, 0.0, 1.0);
    return EffectTerms::lit(SimulationColor::wheel(0.05 * f.t() + 0.06 * distance),
                            rim * (1 - std::pow(phase, 3)));
}

SimulatedLight LightEffectSimulator::storm(const EffectFrame& frame) {
    const EffectTerms f{frame};
    const double angle = std::atan2(f.key().dy, f.key().dx);
    const double cycle = f.t() / 1.4;
    const std::int64_t stroke = EffectTerms::step(cycle);
    const double phase = EffectTerms::fraction(cycle);
    double lightning = 0;
    // Lightning fills only the first 0.17 seconds or so of each 1.4 second stroke, around a spot
    // drawn once for that stroke.
    if (phase < 0.12) {
        const double spotX = 13 * (f.noise(stroke, 50) - 0.5);
        const double spotY = 4 * (f.noise(stroke, 51) - 0.5);
        const double distance = std::hypot(f.key().dx - spotX, f.key().dy - spotY);
        lightning = (1 - phase / 0.12) * std::exp(-0.5 * std::pow(distance / 3.5, 2));
    }
    // A beam turning about the centre over a dim base. The maximum drops the side facing away,
    // which the even power would light as a second beam.
    const double base = std::pow(std::max(std::cos(angle - 1.2 * f.t()), 0.0), 6) * 0.5 + 0.06;
    return EffectTerms::lit(f.chosen(angle / EffectTerms::fullTurn), std::max(base, lightning));
}

namespace {

using EffectFormula = SimulatedLight (*)(const EffectFrame&);

// By effect id.
constexpr std::array<EffectFormula, 19> effectFormulas{
    [](const EffectFrame&) { return EffectTerms::zero; },
    // The chosen colour on every key, or a still rainbow from left to right.
    [](const EffectFrame& frame) {
        const EffectTerms f{frame};
        return EffectTerms::lit(f.chosen(f.key().x), 1);
    },
    LightEffectSimulator::breathing,
    // One colour on every key, turning through the wheel.
    [](const EffectFrame& frame) { return EffectTerms::lit(SimulationColor::wheel(frame.time / 6), 1); },
    LightEffectSimulator::flash,
    LightEffectSimulator::raindrops,
    LightEffectSimulator::wave,
    LightEffectSimulator::ripples,
    LightEffectSimulator::stars,
    LightEffectSimulator::fadingShadow,
    LightEffectSimulator::snake,
    LightEffectSimulator::neonStream,
    // A steady dim glow: no key is pressed on screen.
    [](const EffectFrame& frame) {
        const EffectTerms f{frame};
        return EffectTerms::lit(f.chosen(f.key().x), 0.3);
    },
    LightEffectSimulator::sineWave,
    LightEffectSimulator::scan,
    // A rainbow turning about the centre.
    [](const EffectFrame& frame) {
        const double angle = std::atan2(frame.point.dy, frame.point.dx);
        return EffectTerms::lit(SimulationColor::wheel(angle / EffectTerms::fullTurn + 0.2 * frame.time), 1);
    },
    LightEffectSimulator::waterfall,
    LightEffectSimulator::blossom,
    LightEffectSimulator::storm,
};

// Effect id and formula time; every other effect stands still at 1.5.
constexpr std::array<std::pair<int, double>, 12> effectStillMoments{{
    {2, 2.0},
    {3, 1.0},
    {4, 0.25},
    {5, 1.4},
    {6, 1.0},
    {7, 1.0},
    {8, 1.1},
    {10, 1.2},
    {12, 0.0},
    {14, 1.1},
    {17, 1.6},
    {18, 0.03},
}};

constexpr double defaultStillMoment = 1.5;

} // namespace

std::optional<SimulatedLight> LightEffectSimulator::unscaledLight(int effectID, const EffectFrame& frame) {
    if (effectID < 0 || effectID >= static_cast<int>(effectFormulas.size())) {
        return std::nullopt;
    }
    // The table's order is the id, so a formula inserted in the middle would shift every effect
    // after it.
    return effectFormulas[static_cast<std::size_t>(effectID)](frame);
}

double LightEffectSimulator::stillMoment(int effectID) {
    const auto* found = std::ranges::find(effectStillMoments, effectID, &std::pair<int, double>::first);
    // An id without an entry, even an unknown one, gets the default.
    return found != effectStillMoments.end() ? found->second : defaultStillMoment;
}

} // namespace kestrune
