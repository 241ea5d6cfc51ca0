#include "VeskUI/Design/Spring.hpp"

#include <atomic>
#include <cmath>
#include <numbers>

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
    const double decay = std::max(std::min(spring.dampingFraction, 1.0), 0.05) * omega;
    return std::log(1000.0 * 2) / decay;
}

namespace {
std::atomic<bool> instantAnimations{false};
}

bool Animations::areInstant() {
    return instantAnimations.load(std::memory_order_relaxed);
}

void Animations::setInstant(bool instant) {
    instantAnimations.store(instant, std::memory_order_relaxed);
}

} // namespace kestrune
