/*
 * Remembers for each window the frame to restore and the frame last applied. entries_ and order_
 * hold the same keys, so record and forget change both together.
 */
#include "VeskEngine/Window/WindowHistory.hpp"

#include <algorithm>

namespace kestrune {

WindowHistory::Chain WindowHistory::chain(const WindowKey& key, const Rect& current) const {
    const auto found = entries_.find(key);
    // Once any edge strays beyond the tolerance, the stored original and mark are both passed
    // over.
    if (found != entries_.end() && WindowGeometry::matches(found->second.applied, current)) {
        return {found->second.original, found->second.mark};
    }
    return {current, std::nullopt};
}

void WindowHistory::record(const WindowKey& key, const Rect& original, const Rect& applied,
                           std::optional<CycleMark> mark) {
    entries_.insert_or_assign(key, Entry{original, applied, mark});
    // Recording again moves the key to the back, so eviction starts with the window placed longest
    // ago.
    std::erase(order_, key);
    order_.push_back(key);
    while (order_.size() > capacity) {
        entries_.erase(order_.front());
        order_.erase(order_.begin());
    }
}

std::optional<Rect> WindowHistory::original(const WindowKey& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? std::nullopt : std::optional(found->second.original);
}

void WindowHistory::forget(const WindowKey& key) {
    entries_.erase(key);
    std::erase(order_, key);
}

} // namespace kestrune
