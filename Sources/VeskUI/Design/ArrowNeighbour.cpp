#include "VeskUI/Design/ArrowNeighbour.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// How much a step off the arrow's line counts against a candidate, beside a step along it.
constexpr double sidewaysWeight = 3;

} // namespace

std::optional<std::size_t> ArrowNeighbour::of(std::span<const Rect> frames, std::size_t from,
                                              ArrowDirection direction) {
    if (from >= frames.size()) {
        return std::nullopt;
    }
    const Rect& start = frames[from];
    const bool horizontal = direction == ArrowDirection::left || direction == ArrowDirection::right;
    const double sign = direction == ArrowDirection::right || direction == ArrowDirection::down ? 1 : -1;
    std::optional<std::size_t> best;
    double bestCost = 0;
    for (std::size_t place = 0; place < frames.size(); ++place) {
        const Rect& candidate = frames[place];
        const double along =
            sign * (horizontal ? candidate.midX() - start.midX() : candidate.midY() - start.midY());
        // Ahead means past the start's own edge, so that a wide key's neighbour in the row beside it
        // is not taken for the next one along.
        const double startHalf = (horizontal ? start.width : start.height) / 2;
        // Left and Right keep to the row: a key of another row is reached by Up and Down.
        const bool sharesRow = candidate.minY() < start.maxY() && start.minY() < candidate.maxY();
        if (place == from || along <= startHalf * 0.5 || (horizontal && !sharesRow)) {
            continue;
        }
        // Overlapping the start across the line costs nothing sideways: the key below a wide one.
        const double across = horizontal ? std::max(0.0, std::abs(candidate.midY() - start.midY()) -
                                                             (start.height + candidate.height) / 4)
                                         : std::max(0.0, std::abs(candidate.midX() - start.midX()) -
                                                             (start.width + candidate.width) / 4);
        const double cost = along + sidewaysWeight * across;
        if (!best || cost < bestCost) {
            best = place;
            bestCost = cost;
        }
    }
    return best;
}

} // namespace kestrune
