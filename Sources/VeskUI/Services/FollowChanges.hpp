#pragma once

#include "Platform/Values/Observable.hpp"

#include <functional>
#include <vector>

namespace kestrune {

// Runs `onChange` whenever any of `sources` changes, whatever it became, for as long as the
// subscriptions it adds to `into` last: how a view that draws itself again from what it shows
// follows the store.
template <typename... Sources>
void followChanges(std::vector<Subscription>& into, const std::function<void()>& onChange,
                   const Sources&... sources) {
    (into.push_back(sources.observe([onChange](const auto&) { onChange(); })), ...);
}

} // namespace kestrune
