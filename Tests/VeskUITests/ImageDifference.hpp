#pragma once

// How far two renders of one size lie apart, for checks that allow a rounding.

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace kestrune::testing {

// The largest difference of one channel (red, green, blue or alpha) between two pictures of one
// size, read through `pixel` so that pictures of any format compare.
inline int largestDifference(const QImage& one, const QImage& other) {
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb left = one.pixel(x, y), right = other.pixel(x, y);
            for (const int shift : {0, 8, 16, 24}) {
                largest = std::max(largest, std::abs(static_cast<int>((left >> shift) & 0xFF) -
                                                     static_cast<int>((right >> shift) & 0xFF)));
            }
        }
    }
    return largest;
}

} // namespace kestrune::testing
