#pragma once

#include "Platform/Values/Rect.hpp"

#include <span>
#include <vector>

namespace kestrune {

struct ItemSize {
    double width = 0;
    double height = 0;
    bool operator==(const ItemSize&) const = default;
};

// Places items left to right in lines, wrapping like words, each line top-aligned.
namespace FlowArrangement {

// One frame per size, in order. An item may overshoot the width by half a point and stay on its
// line; the first item of a line never wraps. Lines are centred only in a finite width.
std::vector<Rect> frames(std::span<const ItemSize> sizes, double width, double spacing, double lineSpacing,
                         bool isCentered);
// The size that encloses the frames from the origin.
ItemSize extent(std::span<const Rect> frames);

} // namespace FlowArrangement

} // namespace kestrune
