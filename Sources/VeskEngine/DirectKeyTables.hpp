#pragma once

#include "Platform/Hid/Linux/DirectKeyTable.hpp"
#include "VeskRules/HIDUsage.hpp"
#include "VeskRules/KeyCombo.hpp"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kestrune {

// The table of the taken keys whose combinations the receiver's input thread posts itself, out of
// what each taken key's shortcut presses now: none unless `combinations` posts through uinput,
// whose device any thread may write (a connection to the X server belongs to the main loop's
// thread, which then posts them, as it does when nothing can be posted). A combination no evdev
// key gives is left to the main loop, which reports why it cannot be posted; none when no key is
// left. `frontmostIsTerminal` is asked as the main loop would, at each shortcut of the command key
// and a letter.
std::shared_ptr<const DirectKeyTable>
directKeyTable(const std::shared_ptr<KeyCombinationPoster>& combinations,
               const std::vector<std::pair<HIDUsage, KeyCombo>>& shortcuts,
               const std::function<bool()>& frontmostIsTerminal);

} // namespace kestrune
