#pragma once

// The actions the user last chose straight from a tile, newest first, so that the picker can offer
// them again. Kept while the window lives, never saved.

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/KeyControl.hpp"

#include <cstddef>
#include <vector>

namespace kestrune {

struct RecentActions {
    static constexpr std::size_t capacity = 6;

    std::vector<Action> actions; // newest first, no two equal

    // Only what a tile sets at once is remembered, and neither the original function nor no
    // action: an action made in an editor, or either of those two, leaves the list as it is.
    static bool remembers(const Action& action);

    // The list with the action moved or put in front, the oldest dropped past the capacity.
    RecentActions recording(const Action& action) const;
    // The remembered actions the control accepts, in order.
    std::vector<Action> available(KeyControl control) const;

    bool operator==(const RecentActions&) const = default;
};

} // namespace kestrune
