#pragma once

// Readable rectangles in test failures.

#include "Platform/Values/Rect.hpp"

#include <ostream>

namespace kestrune {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}

} // namespace kestrune
