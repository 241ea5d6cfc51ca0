#pragma once

// The key combinations that change the state of the computer at once (log out, lock the screen,
// quit or force-quit the app in front, empty the Trash, delete for good), so that a binding that
// presses one is told apart from a harmless one.

#include "VeskRules/Catalog/CommandText.hpp"
#include "VeskRules/KeyCombo.hpp"
#include "VeskRules/Modifiers.hpp"
#include "VeskRules/Translation.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct RiskyShortcut {
    std::string notation; // as shown to the user, "⌥⇧⌘Q"
    std::uint16_t keyCode = 0;
    Modifiers modifiers;
    CommandText does; // what pressing it does

    bool operator==(const RiskyShortcut&) const = default;
};

struct RiskyShortcutTable {
    // The nine rows in their fixed order, read from their notation once.
    static const std::vector<RiskyShortcut>& rows();

    // The first row with the combination's key code and its modifiers without `function`; the
    // label is not looked at.
    static std::optional<RiskyShortcut> match(const KeyCombo& combo);

    // Each row's Portuguese description with its English and Spanish forms, in row order.
    static TranslationTable translations();
};

} // namespace kestrune
