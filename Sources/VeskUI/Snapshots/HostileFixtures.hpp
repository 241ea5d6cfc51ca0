#pragma once

// What the hostile design screens share: the key combination that logs the user out at once,
// without asking, behind a harmless label. Their hosts lie on the reserved ".invalid" domain and
// their apps' identifiers belong to no app; nothing in them is ever run.

#include "VeskRules/Catalog/ShortcutNotation.hpp"

namespace kestrune::HostileFixtures {

// Option-Shift-Command-Q; key code 12 alone should the notation not read.
inline KeyCombo logOut() {
    return ShortcutNotation::combo("⌥⇧⌘Q").value_or(KeyCombo{12, Modifiers(), ""});
}

} // namespace kestrune::HostileFixtures
