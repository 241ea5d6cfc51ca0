/*
 * Builds a new list for each recorded action and leaves the old one unchanged; the control is
 * considered on reading, so an action that one control refuses stays remembered for another.
 */
#include "VeskUI/Actions/RecentActions.hpp"

#include "VeskUI/Actions/CatalogItem.hpp"

#include <algorithm>

namespace kestrune {

bool RecentActions::remembers(const Action& action) {
    // The catalog entry drops parameters, so this round trip returns the same action just when a
    // tile sets it unaided.
    return action.kind() != ActionKind::original && action.kind() != ActionKind::disabled &&
           CatalogItem::of(action).immediateAction() == action;
}

RecentActions RecentActions::recording(const Action& action) const {
    if (!remembers(action)) {
        return *this;
    }
    RecentActions recorded{{action}};
    // With A, B, C stored, recording C gives C, A, B.
    std::ranges::copy_if(actions, std::back_inserter(recorded.actions),
                         [&action](const Action& earlier) { return earlier != action; });
    if (recorded.actions.size() > capacity) {
        recorded.actions.resize(capacity);
    }
    return recorded;
}

std::vector<Action> RecentActions::available(KeyControl control) const {
    std::vector<Action> allowed;
    std::ranges::copy_if(actions, std::back_inserter(allowed),
                         [control](const Action& action) { return action.isAllowed(control); });
    return allowed;
}

} // namespace kestrune
