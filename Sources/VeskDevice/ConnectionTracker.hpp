#pragma once

#include <optional>
#include <unordered_set>

namespace kestrune {

// The matched devices that are present, and whether a change of them connects or disconnects:
// a keyboard with several interfaces connects with its first and disconnects with its last.
template <class Key> struct ConnectionTracker {
    std::unordered_set<Key> ids;

    ConnectionTracker adding(const Key& key) const {
        ConnectionTracker next = *this;
        next.ids.insert(key);
        return next;
    }
    ConnectionTracker removing(const Key& key) const {
        ConnectionTracker next = *this;
        next.ids.erase(key);
        return next;
    }

    // True for empty to non-empty, false for non-empty to empty, none otherwise.
    static std::optional<bool> connectionChange(const ConnectionTracker& before,
                                                const ConnectionTracker& after) {
        if (before.ids.empty() == after.ids.empty()) {
            return std::nullopt;
        }
        return !after.ids.empty();
    }

    bool operator==(const ConnectionTracker&) const = default;
};

} // namespace kestrune
