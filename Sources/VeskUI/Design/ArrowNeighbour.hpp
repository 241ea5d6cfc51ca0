#pragma once

// Where an arrow key goes among controls laid out on a plane, as on a keyboard drawing: to the
// nearest control whose centre lies that way. A control straight along the arrow's line beats a
// nearer one off to the side, so Right walks a row and Down goes to the key below, even where the
// rows are offset from one another as a keyboard's are.

#include "Platform/Values/Rect.hpp"

#include <cstddef>
#include <optional>
#include <span>

namespace kestrune {

enum class ArrowDirection { left, right, up, down };

class ArrowNeighbour final {
public:
    // The place in `frames` of the control the arrow goes to from `frames[from]`; none at the edge.
    static std::optional<std::size_t> of(std::span<const Rect> frames, std::size_t from,
                                         ArrowDirection direction);
};

} // namespace kestrune
