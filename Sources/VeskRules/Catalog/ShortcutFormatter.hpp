#pragma once

// Key combinations as this desktop writes them and as they are posted: "Ctrl+Shift+K", "Alt+F4".
// Command and Control post the same Ctrl key, so both read "Ctrl"; the function modifier never
// reaches the desktop and is not shown. What files store keeps the symbol notation: only what is
// shown reads this way.

#include "VeskRules/KeyCombo.hpp"
#include "VeskRules/Modifiers.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune::ShortcutFormatter {

// The modifiers present in the desktop's order, Ctrl, Alt, Shift, each followed by "+".
std::string modifierNames(Modifiers modifiers);
// The name a key is shown by (key codes are the keyboard's virtual codes): the desktop's name of a
// named key ("Enter", "F5", "Super"), else the printable character the layout gives it, else the
// character it prints on a US keyboard, else "Tecla %d".
std::string keyName(std::uint16_t keyCode, std::optional<std::string_view> character = std::nullopt);
// A combination as shown; a character key is named by the character its label gives it, which is
// the one the user's layout printed when it was recorded.
std::string text(const KeyCombo& combo);

// The modifiers a recorded key keeps: keys reached with fn anyway (arrows, page keys, function
// keys…) are recorded without it; Return, Tab, Space, Delete and Escape keep it.
Modifiers recordedModifiers(std::uint16_t keyCode, Modifiers modifiers);
// The label a recorded combination stores, in the symbol notation, its character key named by the
// layout's printable character when there is one.
std::string recordedLabel(std::uint16_t keyCode, Modifiers modifiers,
                          std::optional<std::string_view> character);

} // namespace kestrune::ShortcutFormatter
