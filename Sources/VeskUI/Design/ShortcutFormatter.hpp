#pragma once

#include "VeskRules/KeyCombo.hpp"
#include "VeskRules/Modifiers.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune::ShortcutFormatter {

// The symbols of the modifiers present: "fn " first, then ⌃ ⌥ ⇧ ⌘.
std::string symbols(Modifiers modifiers);
// The name a key is shown by (key codes are the keyboard's virtual codes); a printable base
// character wins over the layout's name, and a key without either shows as "Tecla %d".
std::string keyName(std::uint16_t keyCode, std::optional<std::string_view> baseCharacter = std::nullopt);
// Keys reached with fn anyway (arrows, page keys, function keys…) are shown and recorded without it;
// Return, Tab, Space, Delete and Escape keep it.
bool dropsFunction(std::uint16_t keyCode);
// The modifiers as a combination of the key records them.
Modifiers recordedModifiers(std::uint16_t keyCode, Modifiers modifiers);
// The label of a combination, its own when it has one.
std::string label(const KeyCombo& combo);

} // namespace kestrune::ShortcutFormatter
