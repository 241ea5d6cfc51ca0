#pragma once

// The key combinations that quit, force-quit or log out elsewhere, so that a binding that presses
// one is told apart from a harmless one; each row says what its combination does as posted here.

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

    // The rows' Portuguese descriptions with their English and Spanish forms, each once, in the order
    // of the rows that first use them.
    static TranslationTable translations();
};

} // namespace kestrune
