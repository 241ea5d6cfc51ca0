#pragma once

// The taken keys whose action is a plain key or key combination, with what each presses, for the
// input thread to post such a key's edges itself rather than through the main loop. Made on the
// main loop from what the keys do now (the bindings, the app in front, the pause) and never changed
// after: a change makes a new table, which the input thread reads through a `DirectKeyTableSlot`.
// A table shares the poster the keys go through, so that what its keys press can be let go of
// even after whoever made the table is gone.

#include "Platform/Input/KeyCombinationPoster.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrune {

class DirectKeyTable {
public:
    // The evdev key and the left-hand modifier keys pressed with it.
    struct Stroke {
        std::uint16_t key = 0;
        KeyCombinationPoster::KeyList modifiers;
    };

    // By usage (page << 16 | usage, as the node's scans give them); `poster` not null.
    DirectKeyTable(std::shared_ptr<KeyCombinationPoster> poster,
                   const std::unordered_map<std::uint32_t, Stroke>& strokes)
        : poster_(std::move(poster))
        , strokes_(strokes.begin(), strokes.end()) {
        std::ranges::sort(strokes_, {}, &UsageStroke::first);
    }

    const std::shared_ptr<KeyCombinationPoster>& poster() const { return poster_; }

    // None for a usage whose action the main loop performs.
    const Stroke* find(std::uint32_t usage) const {
        const auto found = std::ranges::lower_bound(strokes_, usage, {}, &UsageStroke::first);
        return found == strokes_.end() || found->first != usage ? nullptr : &found->second;
    }

private:
    using UsageStroke = std::pair<std::uint32_t, Stroke>;

    std::shared_ptr<KeyCombinationPoster> poster_;
    // Sorted by usage: a few, looked up on each edge of a taken key without hashing.
    std::vector<UsageStroke> strokes_;
};

} // namespace kestrune
