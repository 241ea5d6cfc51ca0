#pragma once

// The arithmetic of premultiplied ARGB32 pixels that the passes laying them over each other share,
// written without branches so that the compiler lays several pixels at a time: an alpha of 0 or 255
// gives a pixel back exactly, so nothing is lost by not testing for it. A pass is built a second
// time for processors with AVX2 (`KESTRUNE_PIXEL_PASS`), whose multiplies of eight 32-bit lanes at
// once the baseline's SSE2 has to make of shuffles and 64-bit multiplies; the loader picks the one
// the processor runs. Clang vectorises such loops at -O2; for GCC, a file of passes vectorises its
// loops whole: `#pragma GCC optimize("tree-vectorize")` before them, where the compiler is not clang.

#include <QRgb>
#include <algorithm>
#include <cstdint>

#define KESTRUNE_PIXEL_PASS __attribute__((target_clones("avx2", "default")))

namespace kestrune {

// Each channel of a premultiplied pixel times `alpha` / 255, rounded, two channels at a time.
constexpr QRgb scaledPixel(QRgb pixel, std::uint32_t alpha) {
    std::uint32_t redBlue = (pixel & 0xff00ff) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    std::uint32_t alphaGreen = ((pixel >> 8) & 0xff00ff) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

constexpr QRgb pixelOver(QRgb below, QRgb above) {
    return above + scaledPixel(below, 255 - qAlpha(above));
}

// `first + second`, each channel at most 255 and each colour at most the alpha: the sum of two
// parts of one premultiplied pixel, each rounded on its own.
constexpr QRgb premultipliedSum(QRgb first, QRgb second) {
    const std::uint32_t alpha = std::min<std::uint32_t>((first >> 24) + (second >> 24), 255);
    const auto channel = [&](int shift) {
        return std::min<std::uint32_t>(((first >> shift) & 0xff) + ((second >> shift) & 0xff), alpha);
    };
    return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

} // namespace kestrune
