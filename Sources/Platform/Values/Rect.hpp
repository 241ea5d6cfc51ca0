#pragma once

#include <algorithm>

namespace kestrune {

// A rectangle in a y-down space: origin at its top-left corner.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr double minX() const { return x; }
    constexpr double minY() const { return y; }
    constexpr double maxX() const { return x + width; }
    constexpr double maxY() const { return y + height; }
    constexpr double midX() const { return x + width * 0.5; }
    constexpr double midY() const { return y + height * 0.5; }

    // The area the two rectangles share; 0 when they only touch or lie apart.
    constexpr double overlapArea(const Rect& other) const {
        const double w = std::min(maxX(), other.maxX()) - std::max(minX(), other.minX());
        const double h = std::min(maxY(), other.maxY()) - std::max(minY(), other.minY());
        return w > 0 && h > 0 ? w * h : 0;
    }
    constexpr bool intersects(const Rect& other) const { return overlapArea(other) > 0; }

    bool operator==(const Rect&) const = default;
};

} // namespace kestrune
