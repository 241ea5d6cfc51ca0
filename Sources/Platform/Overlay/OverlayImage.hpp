#pragma once

// A picture of a heads-up display as a surface shows it: premultiplied 32-bit ARGB pixels, a
// whole row after another with no padding, drawn at `scale` device pixels per logical pixel.

#include <cstdint>
#include <vector>

namespace kestrune {

struct OverlayImage {
    int width = 0;  // device pixels
    int height = 0; // device pixels
    double scale = 1;
    std::vector<std::uint32_t> pixels; // width × height, 0xAARRGGBB premultiplied

    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const OverlayImage&) const = default;
};

} // namespace kestrune
