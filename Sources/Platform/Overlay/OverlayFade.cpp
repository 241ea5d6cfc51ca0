/*
 * Scales an image's packed pixels by one opacity in integer arithmetic, writing to a caller-owned
 * buffer.
 */
#include "Platform/Overlay/OverlayFade.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

void drawFaded(const OverlayImage& image, double alpha, std::span<std::uint32_t> into) {
    // The shorter side sets the limit; destination pixels past it keep their old values.
    const std::size_t count = std::min(image.pixels.size(), into.size());
    const auto level = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    if (level == 255) {
        std::copy_n(image.pixels.begin(), count, into.begin());
        return;
    }
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint32_t pixel = image.pixels[index];
        std::uint32_t faded = 0;
        // Alpha scales with the colours, so none exceeds it: at alpha 0.5, level is 128 and
        // channel 200 becomes 100.
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t channel = (pixel >> shift) & 0xFFU;
            // Rounded, so that full channels at full alpha stay full and nothing grows.
            faded |= ((channel * level + 127) / 255) << shift;
        }
        into[index] = faded;
    }
}

} // namespace kestrune
