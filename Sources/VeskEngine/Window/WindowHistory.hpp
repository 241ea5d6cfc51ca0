#pragma once

// Where the window manager found each window before it first moved it, so `restore` can put it
// back, and where the last throw left it. Only the most recently placed 64 windows are kept.

#include "Platform/Values/Rect.hpp"
#include "VeskEngine/Window/WindowGeometry.hpp"
#include "VeskEngine/Window/WindowServing.hpp"

#include <optional>
#include <unordered_map>
#include <vector>

namespace kestrune {

class WindowHistory {
public:
    static constexpr std::size_t capacity = 64;

    struct Chain {
        Rect original;
        std::optional<CycleMark> known;

        bool operator==(const Chain&) const = default;
    };

    // The chain the window is in while it stays where the last command put it; a new chain that
    // starts at `current` once it was moved or resized by hand.
    Chain chain(const WindowKey& key, const Rect& current) const;
    void record(const WindowKey& key, const Rect& original, const Rect& applied,
                std::optional<CycleMark> mark);
    std::optional<Rect> original(const WindowKey& key) const;
    void forget(const WindowKey& key);

private:
    struct Entry {
        Rect original;
        Rect applied;
        std::optional<CycleMark> mark;
    };

    std::unordered_map<WindowKey, Entry> entries_;
    std::vector<WindowKey> order_; // least recently recorded first
};

} // namespace kestrune
