#pragma once

// The order in which a person reads a page, for the keyboard's focus to follow: a tree of boxes as
// the page nests them, each box read whole before the next. A box is placed by where its controls
// are; boxes side by side in one container (their controls beside one another, within one row's
// height) are read left to right, the rows top to bottom, so a column beside another is read to its end
// before the next column begins. A box that takes the focus is read before what it holds.

#include "Platform/Values/Rect.hpp"

#include <vector>

namespace kestrune {

struct ReadingBox {
    Rect frame;
    bool takesFocus = false;
    std::vector<ReadingBox> inside;
};

class ReadingOrder final {
public:
    // The boxes that take the focus, depth first, each as its path of child places from `page`.
    using Path = std::vector<int>;
    static std::vector<Path> of(const ReadingBox& page);
};

} // namespace kestrune
