#pragma once

#include <cstdint>
#include <span>

namespace kestrune {

// The input level the heads-up display's meter shows: linear in decibels from -50 dB (0) to full
// scale (1).
struct AudioLevel {
    static constexpr double floorDecibels = -50;

    // The root mean square of the samples, full scale being 1; 0 for no samples.
    static double rms(std::span<const std::int16_t> samples);
    // 0 unless `rms` is positive and finite; otherwise 0 to 1.
    static double meter(double rms);
};

} // namespace kestrune
