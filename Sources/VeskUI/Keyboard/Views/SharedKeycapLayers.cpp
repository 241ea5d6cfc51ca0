/*
 * Keeps a bounded list of shapes, the latest looked up first, each with a weak reference to layers
 * that the keys own. Lookups go through find, which reorders the list, so even layersOf changes
 * state. Only notePainted and keep add a shape.
 */
#include "VeskUI/Keyboard/Views/SharedKeycapLayers.hpp"

#include <algorithm>
#include <iterator>
#include <ranges>

namespace kestrune {

namespace {

// The shapes remembered: a drawing's sizes of key times the looks it passes through (a hover's
// wash, a press), with room to spare.
constexpr std::size_t rememberedShapes = 64;

} // namespace

std::shared_ptr<const FlattenedLayers> SharedKeycapLayers::layersOf(const Shape& shape) {
    const Kept* kept = find(shape);
    return kept != nullptr ? kept->layers.lock() : nullptr;
}

bool SharedKeycapLayers::notePainted(const Shape& shape) {
    const bool wasPainted = find(shape) != nullptr;
    remember(shape);
    return wasPainted;
}

void SharedKeycapLayers::keep(const Shape& shape, const std::shared_ptr<const FlattenedLayers>& layers) {
    remember(shape).layers = layers;
}

SharedKeycapLayers::Kept* SharedKeycapLayers::find(const Shape& shape) {
    const auto found = std::ranges::find(shapes_, shape, &Kept::shape);
    if (found == shapes_.end()) {
        return nullptr;
    }
    // Moves the match to the front and the entries before it back by one. The returned pointer
    // holds only until the list next changes.
    std::rotate(shapes_.begin(), found, found + 1);
    return &shapes_.front();
}

SharedKeycapLayers::Kept& SharedKeycapLayers::remember(const Shape& shape) {
    if (Kept* kept = find(shape)) {
        return *kept;
    }
    if (shapes_.size() == rememberedShapes) {
        // Searches from the back for the oldest entry whose layers are gone; if all are alive, the
        // last entry goes.
        const auto unlaid = std::ranges::find_if(shapes_ | std::views::reverse,
                                                 [](const Kept& kept) { return kept.layers.expired(); });
        shapes_.erase(unlaid == shapes_.rend() ? std::prev(shapes_.end()) : std::prev(unlaid.base()));
    }
    return *shapes_.insert(shapes_.begin(), Kept{shape, {}});
}

} // namespace kestrune
