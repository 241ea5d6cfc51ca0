/*
 * Turns elapsed seconds into progress from 0 toward 1 along a spring, an ease or a straight line,
 * and tells how long each takes to land. The two movement functions pick the curve by the type the
 * variant holds. The curves keep no state between calls, so a caller may sample any moment in any
 * order. The instant switch is separate, shared state: none of the progress or duration functions
 * reads it, so a caller has to ask for it.
 */
#include "VeskUI/Design/Spring.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace kestrune {

double springProgress(const Theme::Spring& spring, double seconds) {
    if (seconds <= 0) {
        return 0;
    }
    if (spring.response <= 0) {
        return 1;
    }
    // The response is the period of the undamped swing.
    const double omega = 2 * std::numbers::pi / spring.response;
    const double zeta = spring.dampingFraction;
    // Damping above 1 is drawn as exactly critical. At 1 `damped` would be 0 and the formula below
    // would divide by it.
    if (zeta >= 1) {
        return 1 - std::exp(-omega * seconds) * (1 + omega * seconds);
    }
    const double damped = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * omega * seconds) *
                   (std::cos(damped * seconds) + zeta * omega / damped * std::sin(damped * seconds));
}

double springSettleTime(const Theme::Spring& spring) {
    if (spring.response <= 0) {
        return 0;
    }
    // The envelope of the swing, e^(-ζωt), bounds the distance left.
    const double omega = 2 * std::numbers::pi / spring.response;
    // The floor of 0.05 keeps the divisor positive, so a spring without damping still gets a
    // finite time.
    const double decay = std::max(std::min(spring.dampingFraction, 1.0), 0.05) * omega;
    // ln 2000 is about 7.6: Motion::quick (0.18, 0.85) decays at about 29.7 a second and gets
    // about 0.26 s.
    return std::log(1000.0 * 2) / decay;
}

double easeProgress(const Theme::Ease& ease, double seconds) {
    // Tested before the start, so an ease without duration is at 1 even at second 0, where
    // springProgress answers 0.
    if (ease.duration <= 0 || seconds >= ease.duration) {
        return 1;
    }
    if (seconds <= 0) {
        return 0;
    }
    // The cubic Bézier through (0.42, 0) and (0.58, 1): find the curve parameter whose x is the
    // share of time gone, by bisection (x grows with the parameter), and answer its y.
    const auto bezier = [](double p1, double p2, double t) {
        const double u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    const double time = seconds / ease.duration;
    double low = 0;
    double high = 1;
    // Forty halvings narrow the parameter to 2^-40, about 1e-12. Half the time gone gives
    // parameter 0.5 and progress 0.5.
    for (int step = 0; step < 40; ++step) {
        const double middle = (low + high) / 2;
        (bezier(0.42, 0.58, middle) < time ? low : high) = middle;
    }
    return bezier(0, 1, (low + high) / 2);
}

double movementProgress(const Theme::Movement& movement, double seconds) {
    return std::visit(
        [seconds](const auto& way) {
            using Way = std::decay_t<decltype(way)>;
            if constexpr (std::is_same_v<Way, Theme::Spring>) {
                return springProgress(way, seconds);
            } else if constexpr (std::is_same_v<Way, Theme::Ease>) {
                return easeProgress(way, seconds);
            } else {
                // Linear lands here, as would any type added to the variant that has a duration;
                // movementDuration would throw on such a type.
                return way.duration <= 0 ? 1.0 : std::clamp(seconds / way.duration, 0.0, 1.0);
            }
        },
        movement);
}

double movementDuration(const Theme::Movement& movement) {
    if (const auto* spring = std::get_if<Theme::Spring>(&movement)) {
        return springSettleTime(*spring);
    }
    if (const auto* ease = std::get_if<Theme::Ease>(&movement)) {
        return ease->duration;
    }
    return std::get<Theme::Linear>(movement).duration;
}

namespace {
std::atomic<bool> instantAnimations{false};
}

bool Animations::areInstant() {
    // Relaxed order is enough: the flag stands alone and announces no other data.
    return instantAnimations.load(std::memory_order_relaxed);
}

void Animations::setInstant(bool instant) {
    instantAnimations.store(instant, std::memory_order_relaxed);
}

} // namespace kestrune
