/*
 * Measures 16-bit samples as a linear level with rms, which meter then places on a decibel scale.
 */
#include "VeskDictation/AudioLevel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrune {

double AudioLevel::rms(std::span<const std::int16_t> samples) {
    if (samples.empty()) {
        return 0;
    }
    double sum = 0;
    for (std::int16_t sample : samples) {
        const double value = sample / double(std::numeric_limits<std::int16_t>::max());
        sum += value * value;
    }
    return std::sqrt(sum / double(samples.size()));
}

double AudioLevel::meter(double rms) {
    if (!(rms > 0) || !std::isfinite(rms)) {
        return 0;
    }
    // An rms of 0.1 is -20 dB, giving (-20 + 50) / 50 = 0.6. The clamp also holds samples of
    // -32768, just over full scale, to 1.
    return std::clamp((20 * std::log10(rms) - floorDecibels) / -floorDecibels, 0.0, 1.0);
}

} // namespace kestrune
