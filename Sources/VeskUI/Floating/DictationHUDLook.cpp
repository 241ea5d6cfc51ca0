/*
 * Turns a dictation phase, a level or a state into plain values to draw or speak. Nothing is kept
 * between calls but the bar weights, which are built on first use. The ring and the bars pass
 * their level through dictationShownLevel(), so an infinite or NaN reading looks like level 0.
 */
#include "VeskUI/Floating/DictationHUDLook.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrune {

double dictationShownLevel(double level) {
    return std::isfinite(level) ? level : 0;
}

DictationGlyphLook dictationGlyphLook(const DictationPhase& phase, const ResolvedTheme& theme) {
    switch (phase.kind()) {
    case DictationPhase::Kind::requestingPermission:
        return {"lock.shield", theme.accent.bright};
    case DictationPhase::Kind::finalizing:
        return {"waveform", theme.accent.bright};
    case DictationPhase::Kind::inserting:
        return {"text.cursor", theme.accent.bright};
    case DictationPhase::Kind::failed:
        // Arrives as a failure but is shown as good news, with its own symbol and the positive
        // tint.
        if (phase.failure()->kind() == DictationFailure::Kind::permissionsGranted) {
            return {"checkmark.circle.fill", theme.status.positive};
        }
        return {"exclamationmark.triangle.fill", theme.status.warning};
    case DictationPhase::Kind::idle:
    case DictationPhase::Kind::listening:
        break;
    }
    return {"mic.fill", theme.status.danger};
}

DictationRingLook dictationRingLook(double level) {
    const double shown = dictationShownLevel(level);
    // Level 0 gives opacity 0.35 and scale 1, level 1 gives 0.9 and 1.08.
    return {.opacity = shown * 0.55 + 0.35, .scale = 1 + shown * 0.08};
}

namespace DictationMeterShape {

const std::array<double, barCount>& profile() {
    static const std::array<double, barCount> weights = [] {
        std::array<double, barCount> made{};
        for (std::size_t bar = 0; bar < barCount; ++bar) {
            // The half samples each bar at its middle: bar 20 gives 20.5 / 41, the sine's peak,
            // and bars 0 and 40 mirror each other.
            const double sine = std::sin(std::numbers::pi * (static_cast<double>(bar) + 0.5) / barCount);
            made[bar] = sine * sine;
        }
        return made;
    }();
    return weights;
}

double barHeight(double level, double weight) {
    const double clamped = std::clamp(dictationShownLevel(level), 0.0, 1.0);
    // At weight 1, level 0.5 gives 12.5 and level 1 gives 22.
    return std::min(std::max(clamped * weight * 19 + 3, 3.0), tallestBar);
}

double barOpacity(double level) {
    return dictationShownLevel(level) * 0.65 + 0.35;
}

} // namespace DictationMeterShape

std::string dictationSpokenLabel(const DictationState& state) {
    const std::string heading = state.title();
    const std::string detail = state.detail();
    if (heading.empty() || detail.empty()) {
        return heading + detail;
    }
    return heading + ", " + detail;
}

} // namespace kestrune
